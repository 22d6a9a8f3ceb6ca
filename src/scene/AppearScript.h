#pragma once
// AppearScript: images of a loading screen fade in one by one, each after a random delay of up to
// two seconds at its own random speed. When the last of them is fully shown, the loading-text
// animation gets the trigger "isLoading".
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Animator.h"

namespace orbavel {

class Graphic;

class AppearScript : public Component {
public:
    static constexpr float MAX_DELAY = 2.0f;  // seconds
    static constexpr float MIN_SPEED = 0.6f;  // alpha per second
    static constexpr float MAX_SPEED = 1.0f;
    static inline std::vector<Handle<AppearScript>> appearing;  // started and not yet fully shown
    static void reset() { appearing.clear(); }

    Handle<Animator> loadingTextAnimation;  // set by the screen layout

    void start() override;
    void onDestroy() override;

private:
    Routine appear(float delay, float speed);
    void leave();
};

}  // namespace orbavel
