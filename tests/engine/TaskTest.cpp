/*
 * Checks how coroutines waiting on asynchronous operations are suspended, resumed and failed. The
 * test keeps one handle to an operation and passes copies into a coroutine, which writes a step
 * with the frame stage and thread it finds itself in. Completing an operation stores its outcome,
 * and a waiting coroutine goes on in the completions stage of the next frame run. Comparing the
 * whole step list therefore checks order, stage and thread together.
 */
#include "engine/Task.h"

#include <stdexcept>
#include <thread>

#include "engine/AsyncOperation.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using Log = std::vector<std::string>;

class TaskTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        EngineLog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void note(const std::string& what) {
        const bool inCompletions = World::stage() == FrameStage::Completions;
        // The suffix appears just for a wrong thread, so a resume elsewhere breaks the expected
        // list without every line having to name the thread.
        const bool onMain = std::this_thread::get_id() == mainThread;
        steps.push_back(what + (inCompletions ? " in completions" : " outside") + (onMain ? "" : " OFF MAIN"));
    }
    // The operations come by value because a coroutine keeps its parameters in its own frame
    // across waits. The copies share one outcome with the caller's handles, so completing the
    // test's handle wakes this one.
    Task<int> lookUp(AsyncOperation<int> first, AsyncOperation<std::string> second) {
        note("lookUp starts");
        const int a = co_await first;
        note("first " + std::to_string(a));
        const std::string b = co_await second;
        note("second " + b);
        co_return a + static_cast<int>(b.size());
    }
    Task<void> caller(AsyncOperation<int> first, AsyncOperation<std::string> second) {
        try {
            const int total = co_await lookUp(first, second);
            note("total " + std::to_string(total));
        } catch (const std::exception& e) {
            note(std::string("caught ") + e.what());
        }
    }
    std::thread::id mainThread = std::this_thread::get_id();
    Log steps;
    Log logLines;
};

TEST_F(TaskTest, ChainContinuesOnTheMainThreadAcrossFrames) {
    AsyncOperation<int> first;
    AsyncOperation<std::string> second;
    Task<void> task = caller(first, second);
    EXPECT_EQ(steps, (Log{"lookUp starts outside"})) << "a task runs at once up to its first wait";

    first.complete(40);
    EXPECT_EQ(steps.size(), 1u) << "never resumed inside the producer's call";
    runFrames(1);
    // The join makes sure the outcome is in place before the next frame looks for it. "total 42"
    // (40 plus the 2 letters of "ab") then follows in that same frame, as the end of the inner
    // task resumes its caller within the stage.
    std::thread producer([&] { second.complete("ab"); });
    producer.join();
    runFrames(1);
    EXPECT_EQ(steps, (Log{"lookUp starts outside", "first 40 in completions", "second ab in completions",
                          "total 42 in completions"}));
    EXPECT_TRUE(task.isReady());
    EXPECT_FALSE(task.failed());
}

TEST_F(TaskTest, ExceptionTravelsThroughCoAwait) {
    AsyncOperation<int> first;
    AsyncOperation<std::string> second;
    Task<void> task = caller(first, second);
    first.fail(std::make_exception_ptr(std::runtime_error("offline")));
    first.complete(1);  // the first outcome stands
    runFrames(1);
    EXPECT_EQ(steps, (Log{"lookUp starts outside", "caught offline in completions"}));
    // The caller took the exception, so nothing is reported to the log, unlike a failure nobody
    // awaits.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(TaskTest, OperationsAlreadyDoneDoNotSuspend) {
    AsyncOperation<int> first;
    AsyncOperation<std::string> second;
    first.complete(1);
    second.complete("xyz");
    Task<int> task = lookUp(first, second);
    ASSERT_TRUE(task.isReady());
    EXPECT_EQ(task.result(), 4);
    EXPECT_EQ(steps, (Log{"lookUp starts outside", "first 1 outside", "second xyz outside"}));

    AsyncOperation<int> failing;
    failing.fail(std::make_exception_ptr(std::runtime_error("refused")));
    // A failure before the first suspension is kept in the task and does not leave this call;
    // result() throws it again.
    Task<int> failed = lookUp(failing, second);
    EXPECT_TRUE(failed.failed());
    EXPECT_THROW(failed.result(), std::runtime_error);
}

TEST_F(TaskTest, UnawaitedTaskRunsOnAndLogsItsFailure) {
    AsyncOperation<int> first;
    AsyncOperation<std::string> second;
    // Dropping the task does not end the coroutine, which is by now waiting on first.
    lookUp(first, second);  // dropped at once
    first.complete(2);
    runFrames(1);
    second.fail(std::make_exception_ptr(std::runtime_error("timed out")));
    runFrames(1);
    EXPECT_EQ(steps, (Log{"lookUp starts outside", "first 2 in completions"}));
    EXPECT_EQ(logLines, (Log{"ENGINE: task failed: timed out"}));
}

TEST_F(TaskTest, CompletionSourcePolledEachFrame) {
    AsyncOperation<void> done;
    int polls = 0;
    World::addCompletionSource([&] {
        if (++polls == 3) done.complete();
    });
    // The closure needs a name that outlives the coroutine: its captures live in the closure
    // object, not in the coroutine frame.
    auto waiter = [&]() -> Task<void> {
        co_await done;
        note("done");
    };
    Task<void> task = waiter();
    runFrames(2);
    EXPECT_TRUE(steps.empty());
    runFrames(1);
    EXPECT_EQ(steps, (Log{"done in completions"})) << "completed by a poll, resumed in the same stage";
}

}  // namespace
}  // namespace orbavel
