#pragma once
// SystemTimeline: rewind and undo in the simulation scene. It keeps a Timeline of the running
// system (a moment after each step, spaced out for big systems), lets the timeline bar scrub back
// through it step by step (pausing the simulation; a step between stored moments is run forward
// from the earlier one; playing on continues from the step on screen and replaces the old future),
// and takes back the last player action with the undo button (or its key). Player
// actions announce themselves through beforePlayerAction. Saving writes the moment on screen.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "simulation/Timeline.h"
#include "simulation/TimelineScrub.h"

namespace orbavel {

class Button;
class Slider;
class Toggle;

class SystemTimeline : public Component {
public:
    // Records the moment before a player action (placing, removing, a belt, an options change,
    // stopping the drift); nothing happens without a timeline in the scene.
    static void beforePlayerAction(std::string_view action);
    static SystemTimeline* current() { return active.get(); }
    static void reset() { active.clear(); }

    // Scene references, set by the screen layout.
    Handle<Slider> bar;          // 0: the oldest moment kept, 1: now
    Handle<Button> undoButton;
    Handle<Toggle> pauseToggle;  // rewinding pauses through it, so the control and the setting agree

    Timeline timeline;

    void start() override;
    void lateUpdate() override;  // brings a chosen moment back, records the new one, moves the bar
    void onDestroy() override;

    void scrubTo(float share);
    void undo();
    bool isRewound() const { return rewound; }
    // "live", or how far back the moment on screen lies: "-4.2 s".
    std::string statusText() const;

    // Pairs of bodies the bar's stepping visits per frame at most (it reaches a far step over a
    // few frames): a frame's worth of gravity at a few thousand bodies.
    static constexpr double SCRUB_PAIRS_PER_FRAME = 8.0e6;

private:
    // What the screen shows: the moment it came from and the step it was run on to.
    struct OnScreen {
        std::uint64_t moment = 0;
        std::int64_t step = 0;
        bool operator==(const OnScreen&) const = default;
    };
    void approachScrubTarget();
    void bringBack(const SystemState& state, OnScreen shown);
    void forgetScrub();
    void pause();
    void showBar();

    static inline Handle<SystemTimeline> active;
    std::optional<Timeline::Moment> toBringBack;  // applied after this frame's step
    std::optional<std::int64_t> scrubTarget;      // the step the bar asks for, until it is on screen
    TimelineScrub scrub;
    bool rewound = false;                         // the step on screen lies in the past
    OnScreen onScreen;
};

}  // namespace orbavel
