/*
 * Holds the scene in flat static lists and calls its components stage by stage, once per frame.
 * Objects and components store their own slot numbers, so leaving a list just empties a slot, and
 * loops that walk by index survive callbacks that create or destroy. Requests to destroy only
 * queue ids; destroyPending later runs the callbacks, stops routines and frees memory. The gaps
 * are closed once those walks are over, which is why compact comes last in a frame. Exceptions
 * from hooks and component callbacks are logged, and the frame goes on.
 */
#include "engine/World.h"

#include <algorithm>
#include <chrono>

#include "engine/Contacts.h"
#include "engine/FrameTimes.h"
#include "engine/Holders.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiPointer.h"

namespace orbavel {

namespace {
// Initialising this constant is what makes the call, so reset is handed to Holders without any
// setup code having to run.
const bool registered = Holders::add(&World::reset);

// For hooks that belong to no component; component callbacks go through invoke, which can also
// name the object in the log.
template <class F> void guarded(std::string_view what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        EngineLog::write("ENGINE: " + std::string(what) + " failed: " + e.what());
    } catch (...) {
        EngineLog::write("ENGINE: " + std::string(what) + " failed: unknown exception");
    }
}

// Drops the emptied slots of `list` and tells each entry left its new place in it.
template <class List, class PlaceOf> void closeGaps(List& list, PlaceOf placeOf) {
    // The nulls must go first, because the loop below dereferences what remains. With [A, null, C]
    // the list becomes [A, C] and C's stored place changes from 2 to 1.
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) placeOf(*list[i]) = i;
}
}  // namespace

void World::runFrame() { runFrame(Time::nextClockStep()); }

void World::runFrame(float dt) {
    // The frame before closes here, so its split holds everything up to this one (its swap too).
    if (FrameTimes::total(FrameTimes::current) > 0.0f) FrameTimes::endFrame();
    Time::beginFrame(dt);
    FrameTimer input(FramePart::Input);
    currentStage = FrameStage::Input;
    Input::sample();
    UiPointer::route();
    // The timer object stays in scope until the function returns, so it is stopped by hand before
    // the next stage begins.
    input.stop();
    FrameTimer contacts(FramePart::Contacts);
    currentStage = FrameStage::Contacts;
    Contacts::runPass();
    contacts.stop();
    // The model's step and merges run inside the callbacks and are timed apart: take them out.
    const auto modelTime = [] {
        return FrameTimes::current[static_cast<std::size_t>(FramePart::ModelStep)] +
               FrameTimes::current[static_cast<std::size_t>(FramePart::Merges)];
    };
    const float modelBefore = modelTime();
    const auto callbacksStart = std::chrono::steady_clock::now();
    currentStage = FrameStage::Update;
    // Starting comes before updating because updateComponents skips whatever has not started; a
    // component started here gets its first update in this same frame.
    startComponents();
    updateComponents(false);
    currentStage = FrameStage::Routines;
    Routines::resumeWaiting();
    currentStage = FrameStage::Completions;
    runCompletions();
    currentStage = FrameStage::LateUpdate;
    updateComponents(true);
    guarded("trail recording", &TrailRenderer::recordAll);
    const float callbacks = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - callbacksStart).count();
    // Only the model time added during this span is subtracted: with 9 ms of callbacks and a model
    // total going from 2 to 5 ms, 6 ms are recorded. The clamp keeps a timing mismatch from adding
    // a negative share.
    FrameTimes::add(FramePart::SceneCallbacks, std::max(callbacks - (modelTime() - modelBefore), 0.0f));
    currentStage = FrameStage::Render;
    // Calling an empty std::function throws, so without this check a missing hook would log a
    // failure in each frame.
    if (renderHook) guarded("render", renderHook);
    currentStage = FrameStage::EndOfFrame;
    Routines::resumeEndOfFrame();
    currentStage = FrameStage::Destruction;
    destroyPending();
    currentStage = FrameStage::ScreenChange;
    if (pendingScreenChange) {
        Hook change = std::move(pendingScreenChange);
        // Cleared before the call, so a change requested by the hook itself is kept for the next
        // frame instead of being wiped afterwards.
        pendingScreenChange = nullptr;
        guarded("screen change", change);
    }
    currentStage = FrameStage::Idle;
    compact();
}

// Freed objects leave null slots until the next compaction, so the size of the list alone could be
// too high.
std::size_t World::objectCount() {
    return static_cast<std::size_t>(
        std::count_if(objects.begin(), objects.end(), [](const auto& object) { return object != nullptr; }));
}

void World::setRenderHook(Hook hook) { renderHook = std::move(hook); }

// Ids start at 1 and are not reused. Even reset leaves the counter alone, so an id kept from
// before it cannot remove a newer source.
std::uint64_t World::addCompletionSource(Hook poll) {
    completionSources.emplace_back(++lastSourceId, std::move(poll));
    return lastSourceId;
}

// An unknown id removes nothing. A source removed during the Completions stage may still be polled
// once more, since runCompletions walks a copy.
void World::removeCompletionSource(std::uint64_t id) {
    std::erase_if(completionSources, [id](const auto& source) { return source.first == id; });
}

void World::post(Hook work) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void World::setPendingScreenChange(Hook change) { pendingScreenChange = std::move(change); }

void World::destroySceneObjects() {
    // A copy, because a roots() call made from an onDestroy may close gaps in the live list while
    // the loops below walk it.
    const std::vector<GameObject*> current = roots();
    if (currentStage != FrameStage::Idle && currentStage != FrameStage::ScreenChange) {
        // Mid-frame the caller may be a component of the scene: freeing it now would pull the
        // object from under the running callback, so the end of the frame does it.
        for (GameObject* root : current) {
            if (!root->persistent) root->destroy();
        }
        return;
    }
    // Marked first, as a request inside a frame would: every onDestroy then sees the whole scene
    // as going, so what it holds of the scene can be let go at once instead of object by object.
    for (GameObject* root : current) {
        // Only the flag is set and no id is queued, as the next loop destroys these roots
        // directly; later requests for them return early.
        if (!root->persistent) root->destroyRequested = true;
    }
    for (GameObject* root : current) {
        if (!root->persistent) destroyNow(*root);
    }
    // Handles what the onDestroy callbacks asked to destroy outside the roots just removed, such
    // as a component on a persistent object.
    destroyPending();
    // In the ScreenChange stage runFrame compacts right afterwards, so only a call between frames
    // has to do it here.
    if (currentStage == FrameStage::Idle) compact();
}

template <class Call> void World::broadcast(std::string_view what, Call&& call) {
    // The count is fixed first, so components registered by a callback miss this broadcast. Access
    // by index stays valid if that registration reallocates the list.
    const std::size_t count = allComponents.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = allComponents[i];
        if (component && component->canReceiveCallbacks()) invoke(*component, what, [&] { call(*component); });
    }
}

void World::applicationPause(bool paused) {
    broadcast("onApplicationPause", [paused](Component& c) { c.onApplicationPause(paused); });
}

void World::applicationFocus(bool focused) {
    broadcast("onApplicationFocus", [focused](Component& c) { c.onApplicationFocus(focused); });
}

void World::deliverTrigger(GameObject& first, GameObject& second) {
    const auto deliver = [](GameObject& to, GameObject& other) {
        // Collected beforehand because a callback may add components to the same object; those do
        // not receive this contact.
        std::vector<Component*> receivers;
        for (const auto& component : to.components()) receivers.push_back(component.get());
        for (Component* component : receivers) {
            // Asked again before each call: once one callback requests the other object's
            // destruction, the remaining receivers on this side are skipped.
            if (other.isDestroyRequested() || !component->canReceiveCallbacks()) continue;
            invoke(*component, "onTriggerEnter", [&] { component->onTriggerEnter(other); });
        }
    };
    deliver(first, second);
    deliver(second, first);
}

void World::reset() {
    Routines::reset();  // coroutine frames first: their locals may refer to components
    currentStage = FrameStage::Idle;
    pendingObjects.clear();
    pendingComponents.clear();
    rootObjects.clear();
    rootGaps = 0;
    allComponents.clear();
    for (auto& list : stageLists) list.clear();
    // Freed after the raw pointer lists are emptied, so none of them is left naming a freed object
    // or component.
    objects.clear();
    needsCompaction = false;
    renderHook = nullptr;
    completionSources.clear();
    {
        const std::lock_guard lock(postedMutex);
        posted.clear();
    }
    pendingScreenChange = nullptr;
}

// The index is taken before the push, so it equals the slot the object lands in. An object enters
// as a root, and this list owns it until destroyNow resets the slot.
void World::adopt(std::unique_ptr<GameObject> object) {
    object->worldIndex = objects.size();
    addRoot(*object);
    objects.push_back(std::move(object));
}

void World::registerComponent(Component& component) {
    component.worldIndex = allComponents.size();
    allComponents.push_back(&component);
    // Any callback bit puts the component on the starting list. With a mask of 0 it joins only
    // allComponents, where broadcasts still reach it.
    if (component.frameCallbacks != 0) joinStageList(STARTING, component);
    if (component.frameCallbacks & Component::UPDATE) joinStageList(UPDATING, component);
    if (component.frameCallbacks & Component::LATE_UPDATE) joinStageList(LATE_UPDATING, component);
}

void World::joinStageList(StageList list, Component& component) {
    component.stageIndex[list] = stageLists[list].size();
    stageLists[list].push_back(&component);
}

void World::leaveStageList(StageList list, Component& component) {
    std::size_t& index = component.stageIndex[list];
    // Makes leaving harmless for a list the component never joined or has already left;
    // finishComponent relies on this when it goes through all the lists.
    if (index == Component::NOT_LISTED) return;
    stageLists[list][index] = nullptr;
    index = Component::NOT_LISTED;
}

void World::requestDestroy(GameObject& object) {
    if (object.destroyRequested) return;
    object.destroyRequested = true;
    // An id is queued instead of a pointer, because the object may be freed before its turn, for
    // example along with its parent.
    pendingObjects.push_back(object.objectId());
}

void World::requestDestroy(Component& component) {
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    pendingComponents.push_back(component.objectId());
}

// This is the live list, not a copy: creating a root may reallocate it, and a later call may close
// its gaps.
const std::vector<GameObject*>& World::roots() { return compactRoots(); }

void World::addRoot(GameObject& object) {
    object.rootIndex = rootObjects.size();
    rootObjects.push_back(&object);
}

// The object must currently be a root, since its stored index is used unchecked.
void World::removeRoot(GameObject& object) {
    rootObjects[object.rootIndex] = nullptr;
    ++rootGaps;
}

std::vector<GameObject*>& World::compactRoots() {
    if (rootGaps != 0) renumberRoots();
    return rootObjects;
}

void World::renumberRoots() {
    rootGaps = 0;
    closeGaps(rootObjects, [](GameObject& root) -> std::size_t& { return root.rootIndex; });
}

void World::startComponents() {
    // Components added during this pass start next frame, before their first update.
    std::vector<Component*>& starting = stageLists[STARTING];
    const std::size_t count = starting.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = starting[i];
        // A component that cannot receive callbacks yet keeps its slot and is tried again next
        // frame.
        if (!component || !component->canReceiveCallbacks()) continue;
        // Marked and taken off the list before the call, so a start that throws is logged once and
        // not retried.
        component->started = true;
        leaveStageList(STARTING, *component);
        invoke(*component, "start", [&] { component->start(); });
    }
    // Only this list is compacted now: the others may be walked further up the stack.
    closeGaps(starting, [](Component& component) -> std::size_t& { return component.stageIndex[STARTING]; });
}

void World::updateComponents(bool late) {
    // Components added during this pass wait for the next frame.
    const std::vector<Component*>& list = stageLists[late ? LATE_UPDATING : UPDATING];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || !component->started || !component->canReceiveCallbacks()) continue;
        if (late) {
            invoke(*component, "lateUpdate", [&] { component->lateUpdate(); });
        } else {
            invoke(*component, "update", [&] { component->update(); });
        }
    }
}

bool World::runPosted() {
    std::vector<Hook> work;
    {
        const std::lock_guard lock(postedMutex);
        // Swapped out under the lock but run without it, so a job may call post() without
        // deadlocking. What it posts waits for the next round.
        work.swap(posted);
    }
    for (Hook& job : work) guarded("completion", job);
    return !work.empty();
}

void World::runCompletions() {
    // With the rounds below, a job that re-posts itself each time runs at most 65 times in a
    // frame: once here and 64 times in the loop. The rest waits for the next frame.
    runPosted();
    const auto sources = completionSources;  // a poll may add or remove sources
    for (const auto& source : sources) guarded("completion source", source.second);
    // A resumed task may finish more operations at once: follow the chain within this stage,
    // but a bounded number of rounds, so a task that keeps re-posting cannot hold the frame.
    for (int round = 0; round < MAX_COMPLETION_ROUNDS && runPosted(); ++round) {
    }
}

void World::destroyPending() {
    // onDestroy may destroy more: run until nothing is left.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        // The queue is taken whole, so requests made by onDestroy go into a fresh one and are
        // picked up by the outer loop.
        const std::vector<ObjectId> doomedObjects = std::exchange(pendingObjects, {});
        for (ObjectId id : doomedObjects) {
            // The lookup comes back null for an object already freed with its parent. The cast
            // relies on this queue holding only ids of game objects.
            if (auto* object = static_cast<GameObject*>(Object::lookup(id))) destroyNow(*object);
        }
        const std::vector<ObjectId> doomedComponents = std::exchange(pendingComponents, {});
        for (ObjectId id : doomedComponents) {
            if (auto* component = static_cast<Component*>(Object::lookup(id))) destroyNow(*component);
        }
    }
}

void World::destroyNow(GameObject& object) {
    object.destroyRequested = true;
    // A copy, because each child erases itself from childObjects as it is destroyed.
    const std::vector<GameObject*> children = object.childObjects;
    for (GameObject* child : children) destroyNow(*child);
    // The size is read again on each pass, so a component added by an onDestroy is finished too.
    for (std::size_t i = 0; i < object.ownedComponents.size(); ++i) finishComponent(*object.ownedComponents[i]);
    Routines::collect();
    if (object.parentObject) {
        std::erase(object.parentObject->childObjects, &object);
    } else {
        removeRoot(object);
    }
    needsCompaction = true;
    // Frees the object, so the reference must not be used after this. The slot stays, null, until
    // compact.
    objects[object.worldIndex].reset();
}

void World::destroyNow(Component& component) {
    finishComponent(component);
    Routines::collect();
    // The owner's list holds the component, so erasing the entry frees it; finishComponent must
    // already have taken it out of the world's lists.
    std::erase_if(component.owner->ownedComponents, [&](const auto& owned) { return owned.get() == &component; });
}

void World::finishComponent(Component& component) {
    if (!component.destroyed) {
        // Set before the call so that onDestroy runs at most once. A component that never awoke
        // gets no onDestroy.
        component.destroyed = true;
        if (component.awoken) invoke(component, "onDestroy", [&] { component.onDestroy(); });
    }
    // Comes after onDestroy, so routines started in that callback are stopped as well.
    Routines::stopOwnedBy(component.objectId());
    allComponents[component.worldIndex] = nullptr;
    for (std::size_t list = 0; list < STAGE_LISTS; ++list) leaveStageList(static_cast<StageList>(list), component);
    needsCompaction = true;
}

// Moves entries and rewrites their indices, so no list may be being walked when this runs. Roots
// track their own gaps and are handled even when nothing was freed.
void World::compact() {
    compactRoots();
    if (!needsCompaction) return;
    needsCompaction = false;
    closeGaps(objects, [](GameObject& object) -> std::size_t& { return object.worldIndex; });
    closeGaps(allComponents, [](Component& component) -> std::size_t& { return component.worldIndex; });
    for (std::size_t list = 0; list < STAGE_LISTS; ++list)
        closeGaps(stageLists[list], [list](Component& component) -> std::size_t& { return component.stageIndex[list]; });
}

void World::logFailure(Component& component, std::string_view what, const char* message) {
    // A component without an owner has no path to report.
    const std::string name = component.owner ? component.owner->path() : std::string("(detached)");
    EngineLog::write("ENGINE: " + std::string(what) + " of " + name + " failed: " + message);
}

}  // namespace orbavel
