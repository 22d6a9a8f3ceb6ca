/*
 * Pins down the order in which a frame calls components, hooks and posted work, and when objects
 * and components come and go. Components under test append to a log owned by the test; the test
 * runs some frames and compares the whole log, so a missing, extra or misplaced call shows up.
 * Setup calls such as awake happen while objects are being built, which is why many tests clear
 * the log before the part they check. Destruction is asked for at one moment and carried out at
 * the end of a frame, so tests run a frame between the two.
 */
#include "engine/World.h"

#include <stdexcept>
#include <thread>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "Recorder.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using testing::Log;
using testing::Recorder;

class WorldTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        EngineLog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    Log log;
    std::vector<std::string> logLines;
};

// Writes every stage it can observe into the log, so one frame shows the whole order.
class StageProbe : public Component {
public:
    explicit StageProbe(Log& log) : log(&log) {}
    void start() override {
        log->push_back("start");
        // Each routine loops for ever and writes one line per resume, so a single frame shows once
        // where its kind of wait is served.
        startRoutine(waitFrame());
        startRoutine(waitEnd());
    }
    void update() override {
        // The touch is read inside update to show that input given before the frame has already
        // been taken in by then.
        log->push_back(Input::touchCount() == 1 ? "update sees touch" : "update");
    }
    void lateUpdate() override { log->push_back("lateUpdate"); }
    void onDestroy() override { log->push_back("onDestroy"); }

private:
    Routine waitFrame() {
        for (;;) {
            co_await nextFrame();
            log->push_back("routine");
        }
    }
    Routine waitEnd() {
        for (;;) {
            co_await endOfFrame();
            log->push_back("endOfFrame");
        }
    }
    Log* log;
};

TEST_F(WorldTest, FrameRunsItsStagesInOrder) {
    GameObject::create("Probe").addComponent<StageProbe>(log);
    GameObject& doomed = GameObject::create("Doomed");
    doomed.addComponent<Recorder>(log, "doomed");
    World::setRenderHook([&] { log.push_back("render"); });
    World::addCompletionSource([&] { log.push_back("completions"); });
    // A first frame gets start out of the way and brings both routines to a wait, so the frame
    // measured below holds steady-state calls alone.
    runFrames(1);
    log.clear();

    Input::fingerDown(0, {10.0f, 10.0f});
    // Destroyed before the frame, this object gets no update or lateUpdate. Its onDestroy comes
    // after endOfFrame but before the screen change, so a new screen is set up when the old
    // objects have gone.
    doomed.destroy();
    World::setPendingScreenChange([&] { log.push_back("screen change"); });
    runFrames(1);
    EXPECT_EQ(log, (Log{"update sees touch", "routine", "completions", "lateUpdate", "render", "endOfFrame",
                        "doomed onDestroy", "screen change"}));
}

TEST_F(WorldTest, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject& object = GameObject::create("A");
    object.addComponent<Recorder>(log);
    // Awake runs inside addComponent, whereas start waits for the object's first frame.
    EXPECT_EQ(log, (Log{"awake"}));
    runFrames(2);
    EXPECT_EQ(log, (Log{"awake", "start", "update", "lateUpdate", "update", "lateUpdate"}));
}

class Spawner : public Component {
public:
    explicit Spawner(Log& log) : log(&log) {}
    void update() override {
        // Adds a component while the update stage is under way, the case in which a newcomer could
        // slip into the running frame. The flag keeps it to one child however many frames follow.
        if (!spawned) gameObject().addComponent<Recorder>(*log, "child");
        spawned = true;
    }

private:
    Log* log;
    bool spawned = false;
};

TEST_F(WorldTest, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::create("A").addComponent<Spawner>(log);
    runFrames(1);
    // Awake is immediate even here, but start, update and lateUpdate all wait for the next frame.
    EXPECT_EQ(log, (Log{"child awake"}));
    runFrames(1);
    EXPECT_EQ(log, (Log{"child awake", "child start", "child update", "child lateUpdate"}));
}

TEST_F(WorldTest, UpdatesFollowCreationOrderAcrossObjects) {
    GameObject& parent = GameObject::create("Parent");
    GameObject& second = GameObject::create("Second");
    GameObject& child = GameObject::create("Child", &parent);
    // The components are added in a different order from their objects (Parent, Second, Child).
    // The expected log follows the components, so neither the hierarchy nor the age of an object
    // decides. All starts also come before the first update.
    second.addComponent<Recorder>(log, "second");
    child.addComponent<Recorder>(log, "child");
    parent.addComponent<Recorder>(log, "parent");
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"second start", "child start", "parent start", "second update", "child update",
                        "parent update", "second lateUpdate", "child lateUpdate", "parent lateUpdate"}));
}

// Components with only some of the per-frame callbacks, to see that each stage keeps creation order.
class Labelled : public Component {
public:
    Labelled(Log& log, std::string label) : log(&log), label(std::move(label)) {}

protected:
    void note(const char* what) { log->push_back(label + " " + what); }

private:
    Log* log;
    std::string label;
};
class UpdateOnly : public Labelled {
public:
    using Labelled::Labelled;
    void update() override { note("update"); }
};
// Has no update of its own, so a check for overrides has to see the one from its base as well. The
// inherited constructors keep the access they have in the base, although the using line stands in
// the private part.
class InheritsUpdate : public UpdateOnly {
    using UpdateOnly::UpdateOnly;
};
class LateUpdateOnly : public Labelled {
public:
    explicit LateUpdateOnly(Log& log) : Labelled(log, "late") {}
    void lateUpdate() override { note("lateUpdate"); }
};
class StartOnly : public Labelled {
public:
    explicit StartOnly(Log& log) : Labelled(log, "startOnly") {}
    void start() override { note("start"); }
};

TEST_F(WorldTest, EachStageCallsItsComponentsInCreationOrderAsTheyComeAndGo) {
    GameObject& object = GameObject::create("A");
    object.addComponent<LateUpdateOnly>(log);
    auto& first = object.addComponent<UpdateOnly>(log, "first");
    GameObject& recorded = GameObject::create("B");
    recorded.addComponent<Recorder>(log, "recorder");
    auto& inherited = object.addComponent<InheritsUpdate>(log, "inherited");
    object.addComponent<StartOnly>(log);
    log.clear();
    runFrames(1);
    // Added in the order late, first, recorder, inherited, startOnly. Each stage takes that order
    // and leaves out those without its callback: late is first of all yet has no line until
    // lateUpdate.
    EXPECT_EQ(log, (Log{"recorder start", "startOnly start", "first update", "recorder update", "inherited update",
                        "late lateUpdate", "recorder lateUpdate"}));

    // Leaving compacts the lists; a later leave must still take out the right entry.
    Component::destroy(&first);
    runFrames(1);
    recorded.destroy();
    runFrames(1);
    object.addComponent<UpdateOnly>(log, "added");
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"inherited update", "added update", "late lateUpdate"}));
    Component::destroy(&inherited);
    // This frame carries out the removal; the log is cleared after it so that the next frame shows
    // just the remaining components.
    runFrames(1);
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"added update", "late lateUpdate"}));
}

TEST_F(WorldTest, InactiveObjectsGetNoCallbacksAndAwakeWhenActivated) {
    GameObject& parent = GameObject::create("Parent");
    parent.setActive(false);
    GameObject& child = GameObject::create("Child", &parent);
    // The child itself was never switched off; its inactive parent is enough to hold back awake.
    child.addComponent<Recorder>(log);
    runFrames(2);
    EXPECT_TRUE(log.empty());
    parent.setActive(true);
    // Activation reaches down to the child and runs the missed awake inside setActive, before
    // another frame.
    EXPECT_EQ(log, (Log{"awake"}));
    runFrames(1);
    EXPECT_EQ(log, (Log{"awake", "start", "update", "lateUpdate"}));
}

TEST_F(WorldTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject& parent = GameObject::create("Parent");
    GameObject& child = GameObject::create("Child", &parent);
    child.addComponent<Recorder>(log);
    // Handles are taken because the references dangle once the frame has ended, while a handle can
    // still be asked whether its target exists.
    const Handle<GameObject> parentHandle = parent;
    const Handle<GameObject> childHandle = child;
    const Handle<Recorder> recorder = child.getComponent<Recorder>();
    runFrames(1);
    log.clear();

    parent.destroy();
    EXPECT_EQ(parentHandle.get(), &parent) << "still there until the frame ends";
    EXPECT_EQ(GameObject::find("/Parent"), nullptr) << "but no longer found";
    runFrames(1);
    EXPECT_EQ(log, (Log{"onDestroy"})) << "a destroyed object gets no update in its last frame";
    // Destroying the parent takes the child and the child's component with it, so all three
    // handles turn empty in the same frame.
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(World::roots().empty());
    EXPECT_EQ(World::objectCount(), 0u);
}

TEST_F(WorldTest, DestroyedComponentLeavesItsObject) {
    GameObject& object = GameObject::create("A");
    Recorder& recorder = object.addComponent<Recorder>(log);
    runFrames(1);
    log.clear();
    Component::destroy(&recorder);
    // The second frame shows that onDestroy is not called again and that no update reaches the
    // removed component.
    runFrames(2);
    EXPECT_EQ(log, (Log{"onDestroy"}));
    EXPECT_EQ(object.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::find("A"), &object);
}

class Thrower : public Component {
public:
    void update() override { throw std::runtime_error("boom"); }
};

TEST_F(WorldTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    GameObject& object = GameObject::create("Bad");
    object.addComponent<Thrower>();
    // Added after the thrower, so its update comes later in the same stage and would be lost if
    // the exception ended the stage.
    object.addComponent<Recorder>(log);
    log.clear();
    runFrames(1);
    EXPECT_EQ(log, (Log{"start", "update", "lateUpdate"}));
    // One throw gives one line, which names the callback, the object's path and the exception's
    // text.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "ENGINE: update of /Bad failed: boom");
}

TEST_F(WorldTest, TriggerSkipsAnObjectAlreadyBeingDestroyed) {
    GameObject& a = GameObject::create("A");
    GameObject& b = GameObject::create("B");
    a.addComponent<Recorder>(log);
    b.addComponent<Recorder>(log);
    log.clear();
    World::deliverTrigger(a, b);
    // One delivery makes two entries, as both objects are told.
    EXPECT_EQ(log, (Log{"trigger B", "trigger A"}));
    log.clear();
    b.destroy();
    World::deliverTrigger(a, b);
    // Nothing is logged for a either: if one side is being destroyed, the other is not told about
    // it.
    EXPECT_TRUE(log.empty());
}

TEST_F(WorldTest, ScreenChangeKeepsPersistentObjects) {
    GameObject& kept = GameObject::create("Kept");
    GameObject& keptChild = GameObject::create("KeptChild", &kept);
    // Marking a child keeps its whole chain: Kept survives though it was never marked itself,
    // which makes the count of 2 below.
    GameObject::dontDestroyOnLoad(keptChild);
    GameObject::create("Dropped").addComponent<Recorder>(log);
    log.clear();
    World::setPendingScreenChange([] { World::destroySceneObjects(); });
    runFrames(1);
    // The change comes after lateUpdate, so the dropped object still gets a complete frame before
    // its onDestroy.
    EXPECT_EQ(log, (Log{"start", "update", "lateUpdate", "onDestroy"}));
    EXPECT_EQ(GameObject::find("/Kept/KeptChild"), &keptChild);
    EXPECT_EQ(GameObject::find("Dropped"), nullptr);
    EXPECT_EQ(World::objectCount(), 2u);
}

// Reads the roots from inside a teardown, where some have gone and others are still to go.
class RootReader : public Component {
public:
    explicit RootReader(std::vector<std::string>& seen) : seen(&seen) {}
    void onDestroy() override {
        // An empty slot is written down as a gap instead of being dereferenced, so a half-finished
        // removal shows up as a plain difference in the list.
        for (const GameObject* root : World::roots()) seen->push_back(root ? root->name() : "(gap)");
    }
    std::vector<std::string>* seen;  // owned by the test
};

TEST_F(WorldTest, RootsKeepTheirOrderAsManyLeaveAtOnce) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 12; ++i) made.push_back(&GameObject::create("R" + std::to_string(i)));
    made[3]->setParent(made[2]);     // a root leaves by becoming a child...
    made[3]->setParent(nullptr);     // ...and comes back at the end
    made[7]->setSiblingIndex(0);     // a root moved to the front
    // With R3 at the end and R7 in front the order is R7 R0 R1 R2 R4 R5 R6 R8 R9 R10 R11 R3;
    // taking out these four leaves the eight names expected below. Their pointers in made are not
    // to be used after the frame.
    for (int i : {1, 4, 5, 9}) made[static_cast<std::size_t>(i)]->destroy();
    runFrames(1);
    const std::vector<std::string> expected{"R7", "R0", "R2", "R6", "R8", "R10", "R11", "R3"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < World::roots().size(); ++i) {
        const GameObject* root = World::roots()[i];
        names.push_back(root->name());
        // A root's own index has to be brought up to date when others leave, or it would no longer
        // match its place in the list.
        EXPECT_EQ(root->siblingIndex(), i);
    }
    EXPECT_EQ(names, expected);

    // The rest is taken down by a screen change. R0's onDestroy runs after R7 has gone and while R0
    // itself and everything after it are still there: the roots it reads have no gap.
    std::vector<std::string> seen;
    made[0]->addComponent<RootReader>(seen);
    // Already marked for destruction but not yet removed, since no frame has run: R2 is still
    // among the roots that R0 reads.
    made[2]->destroy();
    World::destroySceneObjects();
    EXPECT_TRUE(World::roots().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"R0", "R2", "R6", "R8", "R10", "R11", "R3"}));
}

TEST_F(WorldTest, PostedWorkRunsOnTheMainThreadInTheFrame) {
    int ran = 0;
    // The worker just queues the work. After the join it is surely in the queue, and ran can be a
    // plain int because the main thread alone touches it.
    std::thread worker([&] { World::post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    runFrames(1);
    EXPECT_EQ(ran, 1);
    // A second frame shows that posted work is taken off the queue when it runs, unlike a
    // completion source, which is called again.
    runFrames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(WorldTest, ApplicationPauseReachesActiveComponents) {
    GameObject::create("A").addComponent<Recorder>(log);
    GameObject& off = GameObject::create("Off");
    off.setActive(false);
    off.addComponent<Recorder>(log, "off");
    log.clear();
    // Delivered inside the call, without a frame, and also to a component whose start has not run
    // yet.
    World::applicationPause(true);
    World::applicationPause(false);
    EXPECT_EQ(log, (Log{"pause", "resume"}));
}

TEST_F(WorldTest, TimeAdvancesByTheFixedClock) {
    runFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    // Sixty steps of 1/60 s make 1 s; the tolerance covers the rounding of adding them up.
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    Time::setTimeScale(0.0f);
    runFrames(1);
    // A scale of zero gives exactly zero, so this is compared without a tolerance. The unscaled
    // clock goes on by a whole step, from 60/60 to 61/60.
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 61.0f / 60.0f, 1e-5f);
}

}  // namespace
}  // namespace orbavel
