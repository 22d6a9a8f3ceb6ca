#pragma once
// PopupAnimation: how popup templates come in and go: on the animator's "appear" trigger the popup
// fades and grows in, stays a while, fades out and removes itself.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace orbavel {

class PopupAnimation : public Component {
public:
    static constexpr float APPEAR_SECONDS = 0.3f;
    static constexpr float HOLD_SECONDS = 2.5f;
    static constexpr float FADE_SECONDS = 0.6f;

    // Binds to the animator on the same object as soon as the popup exists, so a trigger fired
    // right after it was shown is not missed.
    void awake() override;

private:
    Routine appear();
};

}  // namespace orbavel
