#pragma once
// SystemTimeline: rewind and undo in the simulation scene. It keeps a Timeline of the running
// system (a moment after each step, spaced out for big systems), lets the timeline bar scrub back
// through it (pausing the simulation; playing on continues from the moment on screen and replaces
// the old future), and takes back the last player action with the undo button (or its key). Player
// actions announce themselves through beforePlayerAction. Saving writes the moment on screen.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "simulation/Timeline.h"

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

private:
    void bringBack(const Timeline::Moment& moment);
    void pause();
    void showBar();

    static inline Handle<SystemTimeline> active;
    std::optional<Timeline::Moment> toBringBack;  // applied after this frame's step
    bool rewound = false;                         // the moment on screen lies in the past
    std::uint64_t onScreen = 0;                   // serial of the moment last brought back
};

}  // namespace orbavel
