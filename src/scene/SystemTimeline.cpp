/*
 * Records states of the running system and puts earlier ones back on screen. Bar moves and undo
 * requests just note what is wanted; lateUpdate applies it after the frame's step, an undo before
 * a scrub, then records a new moment if the system is live. Both routes end in bringBack, which
 * rebuilds the bodies, sets the step counter and reattaches the camera and the open dialog.
 * PlanetsModel::stepsRun is the shared clock that ties the screen to the stored moments.
 */
#include "scene/SystemTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Holders.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "scene/ToastMessagesManager.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&SystemTimeline::reset);

constexpr float FRAMES_PER_SECOND = 60.0f;

// Where a body held on to stands in the list; none for no body or one that has left the list.
std::optional<std::size_t> indexOfPlanet(const Planet* planet) {
    if (planet == nullptr) return std::nullopt;
    return PlanetsModel::listIndexOf(*planet);
}

// A body the controller holds on to, found again in the rebuilt list when the list kept its shape.
Handle<Planet> sameBodyIn(const std::vector<Planet*>& made, std::optional<std::size_t> index, std::size_t sizeBefore) {
    // Position in the list is the body's identity, so an equal size also guarantees that the old
    // index is in range.
    if (!index || made.size() != sizeBefore) return {};
    return made[*index];
}
}  // namespace

// Must run before the action changes anything, since the captured state is what undo returns to.
// An undo or scrub still waiting is dropped, and the step on screen becomes the present even if it
// was reached by rewinding.
void SystemTimeline::beforePlayerAction(std::string_view action) {
    SystemTimeline* self = active.get();
    if (self == nullptr) return;
    self->toBringBack.reset();
    self->forgetScrub();
    self->timeline.recordAction(PlanetsModel::stepsRun, Time::frameCount(), SystemState::capture(), std::string(action));
    self->rewound = false;
}

void SystemTimeline::start() {
    active = this;
    // The first moment gives the bar a start before any step has run.
    timeline.record(PlanetsModel::stepsRun, SystemState::capture());
    showBar();
}

void SystemTimeline::lateUpdate() {
    if (toBringBack) {
        bringBack(toBringBack->state, {toBringBack->serial, toBringBack->step});
        // Reset only after bringBack, which works on a reference to the state held in here.
        toBringBack.reset();
    } else if (scrubTarget) {
        approachScrubTarget();
    } else if (rewound && !PlanetsModel::IsPaused) {
        // Playing on from the past: the old future goes, the new one is recorded as it comes.
        rewound = false;
        forgetScrub();
        timeline.dropAfter(PlanetsModel::stepsRun);
    }
    // While rewound nothing is recorded, so looking at the past leaves the stored future intact
    // until play resumes.
    if (!rewound && timeline.wantsSnapshot(PlanetsModel::stepsRun, PlanetsModel::planets.size()))
        timeline.record(PlanetsModel::stepsRun, SystemState::capture());
    showBar();
}

void SystemTimeline::onDestroy() {
    // Another timeline may already have registered itself; that one must stay active.
    if (active.get() == this) active.clear();
}

// Turns a bar position into a step: with moments from step 100 to 300, a share of 0.25 asks for
// step 150. Shares outside 0 to 1 are clamped. The restore itself waits for lateUpdate.
void SystemTimeline::scrubTo(float share) {
    if (timeline.empty()) return;
    // What is on screen now stays reachable at the bar's end.
    if (!rewound) {
        timeline.record(PlanetsModel::stepsRun, SystemState::capture());
        // Marks the live state as already shown, so a drag that ends back on it needs no restore.
        onScreen = {timeline.newest()->serial, timeline.newest()->step};
    }
    pause();
    const std::int64_t first = timeline.firstStep(), last = timeline.lastStep();
    scrubTarget = first + static_cast<std::int64_t>(std::lround(std::clamp(share, 0.0f, 1.0f) *
                                                                static_cast<float>(last - first)));
    rewound = *scrubTarget < last;
}

// Takes the moment out of the timeline at once but leaves the scene as it is until lateUpdate, so
// the bodies are not rebuilt in the middle of a frame.
void SystemTimeline::undo() {
    std::optional<Timeline::Moment> before = timeline.undo();
    if (!before) {
        ToastMessagesManager::setTextToDisplay("nothing to undo");
        return;
    }
    ToastMessagesManager::setTextToDisplay("undone: " + before->action);
    rewound = false;
    forgetScrub();
    toBringBack = std::move(before);
}

// Moves the screen toward scrubTarget within one frame's budget. A far step is reached over
// several calls, and each intermediate state that comes back is shown.
void SystemTimeline::approachScrubTarget() {
    const std::int64_t target = *scrubTarget;
    const Timeline::Moment* base = timeline.at(target);
    // Either no stored moment serves as a base, or this very step run from this same moment is on
    // screen already.
    if (base == nullptr || onScreen == OnScreen{base->serial, target}) {
        scrubTarget.reset();
        return;
    }
    const double bodies = static_cast<double>(std::max<std::size_t>(base->state.bodies.size(), 1));
    // The cost of a step grows with the square of the body count: 2000 bodies allow 8e6 / 4e6 = 2
    // steps a frame, 100 bodies allow 800. The lower bound of 1 keeps huge systems advancing, and
    // counting an empty system as one body avoids a division by zero.
    const int maxSteps = static_cast<int>(std::clamp(SCRUB_PAIRS_PER_FRAME / (bodies * bodies), 1.0, 1.0e6));
    std::optional<TimelineScrub::Reached> reached = scrub.approach(timeline, target, maxSteps);
    if (!reached) return;
    bringBack(reached->state, {base->serial, reached->step});
    if (reached->step == target) scrubTarget.reset();
}

void SystemTimeline::forgetScrub() {
    scrubTarget.reset();
    scrub.clear();
}

void SystemTimeline::bringBack(const SystemState& state, OnScreen shown) {
    // The size and the indices have to be taken before restore() replaces the list, because
    // afterwards the held bodies can no longer be located in it.
    const std::size_t sizeBefore = PlanetsModel::planets.size();
    const std::optional<std::size_t> followed = indexOfPlanet(CameraTouchManager::planetToFollow.get());
    const std::optional<std::size_t> lastAdded = indexOfPlanet(CameraTouchManager::lastAddedPlanet.get());
    SinglePlanetOptionsInit* options = SinglePlanetOptionsInit::whileOpen();
    const std::optional<std::size_t> optionsBody =
        options != nullptr ? indexOfPlanet(options->planetToUpdate.get()) : std::nullopt;
    const std::vector<Planet*> made = state.restore();
    PlanetsModel::stepsRun = shown.step;
    onScreen = shown;
    // Becomes empty when the list changed size, so the camera lets go instead of following a
    // different body.
    CameraTouchManager::planetToFollow = sameBodyIn(made, followed, sizeBefore);
    CameraTouchManager::lastAddedPlanet = sameBodyIn(made, lastAdded, sizeBefore);
    // The open options dialog shows the same body as it now is, or closes when that body is gone.
    if (options != nullptr) {
        if (Planet* body = sameBodyIn(made, optionsBody, sizeBefore).get())
            options->initOptionsForPlanet(*body);
        else if (GameObject* dialog = MenuManager::SinglePlanetOptionsDialog.get())
            dialog->setActive(false);
    }
}

void SystemTimeline::pause() {
    Toggle* toggle = pauseToggle.get();
    if (toggle != nullptr && !toggle->isOn()) toggle->setIsOn(true);  // its handler stores the setting
    // Set directly as well, so the simulation stops even without a toggle in the scene.
    PlanetsModel::IsPaused = true;
}

void SystemTimeline::showBar() {
    const std::int64_t first = timeline.firstStep(), last = timeline.lastStep();
    // A pending target wins over the step on screen, so the bar stays where it was dragged while
    // the stepping catches up.
    const std::int64_t shown = scrubTarget.value_or(rewound ? PlanetsModel::stepsRun : last);
    if (Slider* slider = bar.get()) {
        // Set without notifying, so this refresh does not come back as a user's drag. With a
        // single step stored the range is zero and the bar rests at its end.
        slider->setValueWithoutNotify(last > first ? static_cast<float>(shown - first) / static_cast<float>(last - first)
                                                   : 1.0f);
        slider->interactable = timeline.size() > 1;
    }
    if (Button* button = undoButton.get()) button->interactable = timeline.canUndo();
}

std::string SystemTimeline::statusText() const {
    if (!rewound) return "live";
    // Converts steps to time at 60 frames per second: with a delay of 2, each step takes 2 frames,
    // so 126 steps back give 252 frames and "-4.2 s".
    const float framesPerStep = std::max(1.0f, std::ceil(PlanetsModel::AnimationSpeedDelay));
    const auto stepsBack = static_cast<float>(timeline.lastStep() - PlanetsModel::stepsRun);
    char back[32];
    std::snprintf(back, sizeof back, "-%.1f s", stepsBack * framesPerStep / FRAMES_PER_SECOND);
    return back;
}

}  // namespace orbavel
