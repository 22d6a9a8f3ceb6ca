#pragma once
// World: every scene object and the frame loop. One runFrame(dt) is, in this order:
//   1 Input         touches sampled (phases, deltas) and routed to the UI
//   2 Contacts      first overlaps since the last pass -> onTriggerEnter on both sides
//   3 Update        start of components not started yet, then update, in creation order
//   4 Routines      routines waiting on nextFrame() or seconds(t)
//   5 Completions   network completions resume tasks (sources added by src/net)
//   6 LateUpdate    then every trail records where its object ended up
//   7 Render        the front end's hook draws the scene
//   8 EndOfFrame    routines waiting on endOfFrame() (screenshot capture)
//   9 Destruction   deferred destroy: onDestroy, routines stopped, objects freed
//  10 ScreenChange  a pending screen load replaces the scene; persistent objects stay
// Everything runs on the main thread. post() is the one call other threads may make.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace orbavel {

enum class FrameStage { Idle, Input, Contacts, Update, Routines, Completions, LateUpdate, Render,
                        EndOfFrame, Destruction, ScreenChange };

class World {
public:
    World() = delete;
    static void runFrame();          // dt from the Time clock
    static void runFrame(float dt);  // seconds since the previous frame, unscaled
    static FrameStage stage() { return currentStage; }

    // Root objects in creation order; walk children() from there.
    static const std::vector<GameObject*>& roots();
    static std::size_t objectCount();

    using Hook = std::function<void()>;
    static void setRenderHook(Hook hook);
    // Polled once per frame in the Completions stage; returns an id for removeCompletionSource.
    static std::uint64_t addCompletionSource(Hook poll);
    static void removeCompletionSource(std::uint64_t id);
    // Thread-safe: runs `work` on the main thread in the next Completions stage.
    static void post(Hook work);
    // Runs in the ScreenChange stage of this frame (the last request wins).
    static void setPendingScreenChange(Hook change);
    // Destroys every object not marked persistent, with their onDestroy: at once between frames
    // and in the ScreenChange stage, at the end of the frame when called from inside one.
    static void destroySceneObjects();

    static void applicationPause(bool paused);
    static void applicationFocus(bool focused);
    // Contact delivery: both sides' onTriggerEnter, skipping whatever is being destroyed.
    static void deliverTrigger(GameObject& first, GameObject& second);

    // Calls one component callback; an exception is logged with `what` and the object's name.
    template <class F> static void invoke(Component& component, std::string_view what, F&& call);
    static void reset();  // drops every object without callbacks: test fixtures only

private:
    friend class GameObject;
    friend class Component;
    static void adopt(std::unique_ptr<GameObject> object);
    static void registerComponent(Component& component);
    static void requestDestroy(GameObject& object);
    static void requestDestroy(Component& component);
    static void addRoot(GameObject& object);
    static void removeRoot(GameObject& object);
    static std::vector<GameObject*>& compactRoots();
    // Closes the root list's gaps and tells every root its place: after roots left or one moved.
    static void renumberRoots();
    static void runStage(FrameStage stage);
    static void startComponents();
    static void updateComponents(bool late);
    template <class Call> static void broadcast(std::string_view what, Call&& call);
    static void runCompletions();
    static bool runPosted();  // true when there was work
    static constexpr int MAX_COMPLETION_ROUNDS = 64;
    static void destroyPending();
    static void destroyNow(GameObject& object);
    static void destroyNow(Component& component);
    static void finishComponent(Component& component);
    static void compact();
    static void logFailure(Component& component, std::string_view what, const char* message);

    static inline FrameStage currentStage = FrameStage::Idle;
    // Creation order; null = freed. Never freed itself: objects left at exit are not destroyed,
    // so no component destructor runs after the statics it uses are gone.
    static inline std::vector<std::unique_ptr<GameObject>>& objects = *new std::vector<std::unique_ptr<GameObject>>;
    static inline std::vector<Component*> allComponents;            // creation order; null = freed
    // Creation order, null = freed or left: components not started yet that have a per-frame
    // callback, components with an update, components with a lateUpdate.
    enum StageList : std::size_t { STARTING, UPDATING, LATE_UPDATING, STAGE_LISTS };
    static inline std::array<std::vector<Component*>, STAGE_LISTS> stageLists;
    static void joinStageList(StageList list, Component& component);
    static void leaveStageList(StageList list, Component& component);
    // Creation order. A root that leaves only empties its slot, so clearing thousands of bodies
    // stays linear; the gaps close before anyone reads the list (roots(), compactRoots()).
    static inline std::vector<GameObject*> rootObjects;
    static inline std::size_t rootGaps = 0;
    static inline std::vector<ObjectId> pendingObjects;             // destroy requested
    static inline std::vector<ObjectId> pendingComponents;
    static inline bool needsCompaction = false;
    static inline Hook renderHook;
    static inline std::vector<std::pair<std::uint64_t, Hook>> completionSources;
    static inline std::uint64_t lastSourceId = 0;
    static inline std::mutex postedMutex;                           // guards `posted` only
    static inline std::vector<Hook> posted;
    static inline Hook pendingScreenChange;
};

template <class F> void World::invoke(Component& component, std::string_view what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        logFailure(component, what, e.what());
    } catch (...) {
        logFailure(component, what, "unknown exception");
    }
}

}  // namespace orbavel
