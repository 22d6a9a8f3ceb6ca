/*
 * Each instance joins a shared list before its fade begins and leaves it when the fade ends; the
 * one that empties the list sets off the text animation. Destroying an instance only erases its
 * entry.
 */
#include "scene/AppearScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Holders.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

namespace orbavel {

namespace {
const bool registered = Holders::add(&AppearScript::reset);

// Random::range includes its top; the delay and speed ranges of the look leave it out.
float below(float low, float high) { return std::min(Random::range(low, high), std::nextafter(high, low)); }
}  // namespace

void AppearScript::start() {
    appearing.emplace_back(this);
    startRoutine(appear(below(0.0f, MAX_DELAY), below(MIN_SPEED, MAX_SPEED)));
}

void AppearScript::onDestroy() { std::erase(appearing, Handle<AppearScript>(this)); }

Routine AppearScript::appear(float delay, float speed) {
    Graphic* image = getComponent<Graphic>();
    if (image) image->color.a = 0.0f;
    co_await seconds(delay);
    // The loop ends only once alpha has passed 1, hence the exact value set after it; at speed 0.6
    // that takes about 1.7 seconds. Without a Graphic the instance leaves right after its delay.
    while (image && image->color.a <= 1.0f) {
        image->color.a += Time::deltaTime() * speed;
        co_await nextFrame();
    }
    if (image) image->color.a = 1.0f;
    leave();
}

void AppearScript::leave() {
    std::erase(appearing, Handle<AppearScript>(this));
    if (!appearing.empty()) return;
    if (Animator* animation = loadingTextAnimation.get()) animation->setTrigger("isLoading");
}

}  // namespace orbavel
