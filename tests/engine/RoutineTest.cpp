/*
 * Runs coroutine routines through whole frames and checks when they resume, where their exceptions
 * go and what ends them. Timeline supplies the routines and records their steps as text with the
 * frame number, such as "next@2". A test starts a routine, runs some frames and compares the
 * recorded steps, while the base fixture collects the engine's log lines. Frames count from 0, so
 * a step noted before the first frame ends in "@0".
 */
#include "engine/Routine.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using Log = std::vector<std::string>;

class RoutineTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        // The sink holds a pointer to this fixture, so it must not be called after the fixture is
        // gone.
        EngineLog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    std::vector<std::string> logLines;
};

// Notes the frame count at each step, so a test reads the timeline back.
class Timeline : public Component {
public:
    Log steps;
    void note(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine frames() {
        note("begin");
        co_await nextFrame();
        note("next");
        co_await nextFrame();
        note("end");
    }
    Routine wait(float s) {
        co_await seconds(s);
        note("waited");
    }
    Routine endOfFrames() {
        co_await endOfFrame();
        note("end of frame");
        co_await endOfFrame();
        note("end of frame");
    }
    // The name is taken by value, so the copy lives in the coroutine's own frame and is still
    // there after the suspension.
    Routine step(std::string name) {
        note(name);
        co_await nextFrame();
        note(name + " done");
    }
    Routine nested() {
        co_await step("a");
        co_await step("b");
        note("after steps");
    }
    Routine failing() {
        // Suspending first makes the throw happen while a frame resumes the routine, not inside
        // startRoutine.
        co_await nextFrame();
        throw std::runtime_error("lost");
    }
    Routine catching() {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            note(std::string("caught ") + e.what());
        }
    }
    Routine forever() {
        for (;;) {
            note("tick");
            co_await nextFrame();
        }
    }
};

class RoutineTimeline : public RoutineTest {
protected:
    void SetUp() override {
        RoutineTest::SetUp();
        timeline = &GameObject::create("T").addComponent<Timeline>();
    }
    Timeline* timeline = nullptr;
};

TEST_F(RoutineTimeline, RunsAtOnceThenOncePerFrame) {
    runFrames(1);
    // The routine runs up to its first co_await inside this call, hence "begin@1". Frames 2 and 3
    // each resume it once, and frame 4 adds nothing because it has finished.
    timeline->startRoutine(timeline->frames());  // between frames 1 and 2
    runFrames(3);
    EXPECT_EQ(timeline->steps, (Log{"begin@1", "next@2", "end@3"}));
}

TEST_F(RoutineTimeline, SecondsFollowTheScaledClock) {
    timeline->startRoutine(timeline->wait(1.0f));
    runFrames(59);
    EXPECT_TRUE(timeline->steps.empty());
    runFrames(1);
    EXPECT_EQ(timeline->steps, (Log{"waited@60"})) << "sixty frames of 1/60 s make the second";

    timeline->steps.clear();
    // At half scale a frame adds 1/120 s, so one second takes 120 frames: 60 + 120 = 180.
    Time::setTimeScale(0.5f);
    timeline->startRoutine(timeline->wait(1.0f));
    runFrames(119);
    EXPECT_TRUE(timeline->steps.empty());
    runFrames(1);
    EXPECT_EQ(timeline->steps, (Log{"waited@180"}));
}

TEST_F(RoutineTimeline, ZeroSecondsStillWaitsAFrame) {
    runFrames(1);
    // A wait of zero still suspends, so nothing is noted in this call and the step falls in frame
    // 2.
    timeline->startRoutine(timeline->wait(0.0f));
    EXPECT_TRUE(timeline->steps.empty());
    runFrames(1);
    EXPECT_EQ(timeline->steps, (Log{"waited@2"}));
}

TEST_F(RoutineTimeline, EndOfFrameComesAfterRendering) {
    int renders = 0;
    // The hook notes into the same list as the routine, which makes their order within a frame
    // visible. The routine ends after its second wait, so render 3 has no partner.
    World::setRenderHook([&] { timeline->note("render " + std::to_string(++renders)); });
    timeline->startRoutine(timeline->endOfFrames());
    runFrames(3);
    EXPECT_EQ(timeline->steps,
              (Log{"render 1@1", "end of frame@1", "render 2@2", "end of frame@2", "render 3@3"}));
}

TEST_F(RoutineTimeline, AwaitedRoutinesRunAsSteps) {
    timeline->startRoutine(timeline->nested());
    runFrames(3);
    // The first step starts inside startRoutine, at frame 0. When a step ends, the awaiting
    // routine goes on in the same frame, so "a done" and "b" share frame 1.
    EXPECT_EQ(timeline->steps, (Log{"a@0", "a done@1", "b@1", "b done@2", "after steps@2"}));
}

TEST_F(RoutineTimeline, ExceptionTravelsToTheAwaitingRoutine) {
    timeline->startRoutine(timeline->catching());
    runFrames(2);
    EXPECT_EQ(timeline->steps, (Log{"caught lost@1"}));
    // A caught exception counts as handled and must leave no log line.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(RoutineTimeline, UncaughtExceptionEndsTheRoutineWithALogLine) {
    const RoutineHandle handle = timeline->startRoutine(timeline->failing());
    runFrames(2);
    // The handle keeps its value when a routine ends by itself, so isRunning is the way to ask.
    EXPECT_FALSE(Routines::isRunning(handle));
    EXPECT_EQ(logLines, (Log{"ENGINE: routine of T failed: lost"}));
}

TEST_F(RoutineTimeline, StoppedRoutineNeverResumes) {
    RoutineHandle handle = timeline->startRoutine(timeline->forever());
    runFrames(2);
    // Stopping clears the caller's handle, which is why it is not const here. The step of frame 2
    // is the last one.
    timeline->stopRoutine(handle);
    EXPECT_FALSE(handle);
    runFrames(2);
    EXPECT_EQ(timeline->steps, (Log{"tick@0", "tick@1", "tick@2"}));
}

TEST_F(RoutineTimeline, RoutineEndsWithItsComponent) {
    struct Case { const char* name; void (*end)(Timeline&); };
    const Case cases[] = {
        {"object destroyed", [](Timeline& t) { t.gameObject().destroy(); }},
        {"component destroyed", [](Timeline& t) { Component::destroy(&t); }},
        {"object deactivated", [](Timeline& t) { t.gameObject().setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh world and uses its own t, because the fixture's timeline
        // does not outlast the reset.
        testing::resetAllHolders();
        Timeline& t = GameObject::create("T").addComponent<Timeline>();
        const RoutineHandle handle = t.startRoutine(t.forever());
        runFrames(1);
        c.end(t);
        // Copied before the next frame runs. After that just the deactivated case reads t again,
        // since the other two have destroyed it; for them the handle is the evidence.
        const Log before = t.steps;
        if (std::string(c.name) == "object deactivated") {
            t.gameObject().setActive(true);  // coming back does not revive the routine
            runFrames(2);
            EXPECT_EQ(t.steps, before);
        } else {
            runFrames(2);
        }
        EXPECT_FALSE(Routines::isRunning(handle));
    }
}

TEST_F(RoutineTimeline, InactiveObjectStartsNoRoutine) {
    timeline->gameObject().setActive(false);
    const RoutineHandle handle = timeline->startRoutine(timeline->forever());
    EXPECT_FALSE(handle);
    // Not even the first tick is noted, although a routine normally runs to its first co_await at
    // once.
    EXPECT_TRUE(timeline->steps.empty());
    ASSERT_EQ(logLines.size(), 1u);
}

}  // namespace
}  // namespace orbavel
