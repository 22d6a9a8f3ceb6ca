#pragma once
// Component: behaviour attached to a GameObject. The frame loop calls, for live components
// (enabled, object active in the hierarchy, not being destroyed):
//   awake        once, when added to an active object (or when the object first becomes active)
//   start        once, before the first update
//   update, lateUpdate   every frame (see World.h for the order of a frame)
//   onTriggerEnter(other)   first contact of this object's volume with another's
//   onApplicationPause(paused), onApplicationFocus(focused)
//   onDestroy    once, when the component or its object is destroyed (end of frame)
// An exception leaving a callback is logged and the frame goes on. Keep Handle<T> to a
// component across frames, never a raw pointer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace orbavel {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    template <class T> T* getComponent() const;

    bool isEnabled() const { return enabled; }
    void setEnabled(bool value) { enabled = value; }
    bool isDestroyRequested() const { return destroyRequested; }
    // In the scene: not being destroyed, object active in the hierarchy. Routines run while so.
    bool isLiveInScene() const;
    // Live and enabled: the frame loop calls this component's update.
    bool canReceiveCallbacks() const { return enabled && isLiveInScene(); }

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}

    // Runs the routine now up to its first co_await; it ends with this component. On an
    // inactive object nothing starts (logged), as a routine there could never resume.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);  // also clears the handle
    void stopAllRoutines();

    // Deferred to the end of the frame; null is ignored.
    static void destroy(Component* component);

    // For loops that visit thousands of components in one pass: such a loop waits on memory, not
    // arithmetic, each component and its object a cache miss of their own. Called at index i, this
    // asks for the component 2 * PREFETCH_AHEAD places ahead and for the object of the one
    // PREFETCH_AHEAD ahead (whose component arrived by then), so the misses overlap instead of queueing.
    template <class T> static void prefetchAhead(std::span<T* const> list, std::size_t i);

    // The per-frame callbacks a class overrides. The frame loop visits a component only in the
    // stages it has work in, so a scene of ten thousand bodies does not pay for their volumes,
    // renderers and lights every frame.
    enum FrameCallback : std::uint8_t { START = 1, UPDATE = 2, LATE_UPDATE = 4 };
    template <class T> static constexpr std::uint8_t frameCallbacksOf() {
        return (std::is_same_v<decltype(&T::start), void (Component::*)()> ? 0 : START) |
               (std::is_same_v<decltype(&T::update), void (Component::*)()> ? 0 : UPDATE) |
               (std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()> ? 0 : LATE_UPDATE);
    }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;  // set by GameObject::addComponent, which owns this component
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool destroyRequested = false;
    bool destroyed = false;       // onDestroy has run
    std::uint8_t frameCallbacks = 0;  // FrameCallback bits, set by GameObject::addComponent
    std::size_t worldIndex = 0;   // position in World's component list
    static constexpr std::size_t NOT_LISTED = SIZE_MAX;
    // Position in World's lists of components waiting to start, updating and late-updating.
    std::array<std::size_t, 3> stageIndex{NOT_LISTED, NOT_LISTED, NOT_LISTED};
};

}  // namespace orbavel

#include "engine/GameObject.h"  // completes getComponent<T> and prefetchAhead<T>
