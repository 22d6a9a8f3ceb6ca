/*
 * Follows a replay script from text to engine input: parse splits it into numbered frames,
 * eventsOf lists what a frame holds, and feed passes a frame on so that the next World::runFrame
 * shows it through Input. The tests move from plain parsing and its error messages, through
 * touches and control taps played in a live world, to scripts loaded from disk. Played frames are
 * fed in rising order from 0, because touch state carries over from one frame to the next.
 */
#include "desktop/ReplayScript.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class ReplayScriptTest : public orbavel::testing::OrbavelTest {};

TEST_F(ReplayScriptTest, LinesAreFramesAndWaitsAreEmptyFrames) {
    // Frames count from 0: the first line is frame 0, '-' is 1, 'wait 3' covers 2 to 4, the line
    // with two touches is 5, the blank line is 6, and the last four lines take 7 to 10. One line
    // ends in CRLF, which must not become part of its last number.
    const ReplayScript script = ReplayScript::parse(
        "touch 0 began 100 200\n"
        "-\n"
        "wait 3\n"
        "touch 0 moved 110.5 195 ; touch 1 began 5 6\r\n"
        "\n"
        "key back ;  touch 0 ended 110.5 195\n"
        "type  Orbit   One\n"
        "scroll 640 300 -2\n"
        "key 6 ; key space ; key ?\n");
    ASSERT_EQ(script.frameCount(), 1 + 1 + 3 + 1 + 1 + 1 + 1 + 1 + 1);
    EXPECT_EQ(script.eventsOf(0), (std::vector<ReplayEvent>{ReplayTouch{0, TouchPhase::Began, {100.0f, 200.0f}}}));
    // Runs of spaces in typed text shrink to one, and the words stay a single event.
    EXPECT_EQ(script.eventsOf(8), (std::vector<ReplayEvent>{ReplayText{"Orbit One"}}));
    EXPECT_EQ(script.eventsOf(9), (std::vector<ReplayEvent>{ReplayScroll{{640.0f, 300.0f}, -2.0f}}));
    EXPECT_EQ(script.eventsOf(10), (std::vector<ReplayEvent>{ReplayKey{"6"}, ReplayKey{"space"}, ReplayKey{"?"}}));
    // Frames 1 to 4 and 6 are idle; 11 and 100 lie past the end of the 11 frames, where asking
    // gives an empty list instead of an error.
    for (int frame : {1, 2, 3, 4, 6, 11, 100}) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(script.eventsOf(frame).empty());
    }
    EXPECT_EQ(script.eventsOf(5), (std::vector<ReplayEvent>{ReplayTouch{0, TouchPhase::Moved, {110.5f, 195.0f}},
                                                            ReplayTouch{1, TouchPhase::Began, {5.0f, 6.0f}}}));
    EXPECT_EQ(script.eventsOf(7), (std::vector<ReplayEvent>{ReplayBackKey{},
                                                            ReplayTouch{0, TouchPhase::Ended, {110.5f, 195.0f}}}));
}

TEST_F(ReplayScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
    struct Row {
        const char* script;
        const char* message;
    };
    const Row rows[] = {
        {"touch 0 pressed 1 2", "line 1: unknown touch phase 'pressed'"},
        {"-\ntouch 0 began 1", "line 2: a touch is 'touch ID PHASE X Y'"},
        {"touch -1 began 1 2", "line 1: finger ids are not negative"},
        {"touch x began 1 2", "line 1: bad finger id 'x'"},
        {"touch 0 began 1 2y", "line 1: bad y '2y'"},
        {"touch 0 began nan 2", "line 1: positions are finite numbers"},
        {"key home", "line 1: unknown key 'home'"},
        {"key", "line 1: a key is 'key NAME'"},
        {"type", "line 1: typing is 'type TEXT'"},
        {"wait", "line 1: a wait is 'wait N'"},
        {"wait -2", "line 1: waits run from 0 to 5184000 frames"},
        {"touch 0 began 1 2 ; wait 3", "line 1: 'wait N' stands alone on its line"},
        {"touch 0 began 1 2 ;", "line 1: empty event between ';'"},
        {"swipe 0 1", "line 1: unknown event 'swipe'"},
        {"scroll 1 2", "line 1: a wheel turn is 'scroll X Y NOTCHES'"},
        {"scroll 1 2 inf", "line 1: wheel turns are finite numbers"},
        {"tap-control", "line 1: a control tap is 'tap-control PATH'"},
        {"tap-control Start Button", "line 1: a control tap is 'tap-control PATH'"},
        // Outputs stay in the working folder: no folders, no hidden or parent names.
        {"dump-scene ../profile", "line 1: an output is 'dump-scene FILE', FILE a name of letters, digits, '.', '-' and '_'"},
        {"screenshot /tmp/x.png", "line 1: an output is 'screenshot FILE', FILE a name of letters, digits, '.', '-' and '_'"},
        {"screenshot .hidden", "line 1: an output is 'screenshot FILE', FILE a name of letters, digits, '.', '-' and '_'"},
        // The script's bytes are quoted without terminal controls or raw non-ASCII bytes.
        {"\x1b[2Jwipe", "line 1: unknown event '\\x1b[2Jwipe'"},
        {"key \xff\\", "line 1: unknown key '\\xff\\x5c'"},
        {"touch 0 \xc3\xa9 1 2", "line 1: unknown touch phase '\\xc3\\xa9'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        try {
            ReplayScript::parse(row.script);
            ADD_FAILURE() << "accepted";
        } catch (const ReplayScriptError& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
    }
    EXPECT_THROW(ReplayScript::load(tempDir() / "absent.txt"), ReplayScriptError);
}

TEST_F(ReplayScriptTest, FedFramesReachTheEngineAsTouches) {
    const ReplayScript script = ReplayScript::parse(
        "touch 4 began 10 20\n-\ntouch 4 moved 30 20\ntouch 4 ended 30 25 ; key back\n");
    struct Expected {
        TouchPhase phase;
        Vector2 position;
        bool back;
    };
    // One entry for each script line. The touch count is 1 in all four, even in the frame that
    // ends the touch, and the back key shows only in the frame whose line carries it.
    const Expected frames[] = {
        {TouchPhase::Began, {10, 20}, false},
        {TouchPhase::Stationary, {10, 20}, false},  // the finger stays down between its lines
        {TouchPhase::Moved, {30, 20}, false},
        {TouchPhase::Ended, {30, 25}, true},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        script.feed(i);
        World::runFrame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::getTouch(0)->fingerId, 4);
        EXPECT_EQ(Input::getTouch(0)->phase, frames[i].phase);
        EXPECT_EQ(Input::getTouch(0)->position, frames[i].position);
        EXPECT_EQ(Input::backKeyPressed(), frames[i].back);
    }
    // Frame 4 is past the last line: feeding it is allowed, and the ended touch is gone
    // afterwards.
    script.feed(4);
    World::runFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A control tap presses the middle of the shown control and lets go a frame later, like a touch's
// began and ended lines; its line spans both frames. Outputs are left to the front end.
TEST_F(ReplayScriptTest, ControlTapsPressTheNamedControlsMiddle) {
    Display::setSize(640, 360);
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& start = GameObject::create("StartButton", &canvas);
    auto& rect = start.addComponent<RectTransform>();
    // With anchors and pivot at zero, the rectangle runs from (200, 100) to (300, 140), so its
    // middle is (250, 120), the position the touch must have.
    rect.setAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.setPivot({0.0f, 0.0f});
    rect.setSizeDelta({100.0f, 40.0f});
    rect.setAnchoredPosition({200.0f, 100.0f});
    start.addComponent<Image>();
    int clicks = 0;
    start.addComponent<Button>().onClick.addListener([&clicks] { ++clicks; });

    const ReplayScript script = ReplayScript::parse("tap-control StartButton ; dump-scene tap.json\ntap-control /Canvas/Gone\n");
    // Each of the two tap lines takes two frames, so the second line starts at frame 2. Frame 1
    // lists no events, although feeding it releases the touch.
    ASSERT_EQ(script.frameCount(), 4);
    EXPECT_EQ(script.eventsOf(0), (std::vector<ReplayEvent>{ReplayTapControl{"StartButton", 1},
                                                            ReplayOutput{ReplayOutput::Kind::SceneDump, "tap.json"}}));
    EXPECT_TRUE(script.eventsOf(1).empty());
    script.feed(0);
    World::runFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0)->position, Vector2(250.0f, 120.0f));
    script.feed(1);
    World::runFrame();
    EXPECT_EQ(Input::getTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(std::filesystem::exists("tap.json")) << "outputs are written by the front end";
    try {
        // The control is looked up when its frame is fed, not when the script is parsed: parse
        // accepted this path above, and the late error still names the script line.
        script.feed(2);
        ADD_FAILURE() << "tapped a control that is not there";
    } catch (const ReplayScriptError& e) {
        EXPECT_STREQ(e.what(), "line 2: no control '/Canvas/Gone' is shown");
    }
}

// A long recording is read as the run goes: playing one through holds about one line, not the
// script (a 200 MB script once took gigabytes). Measured in a child, whose peak is its own.
TEST_F(ReplayScriptTest, PlayingALongScriptHoldsOneLineAtATime) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine: peaks say nothing here";
#endif
    const auto file = tempDir() / "long.replay";
    constexpr int LINES = 300000;  // about 7 MB
    {
        std::ofstream out(file);
        for (int i = 0; i < LINES; ++i) out << "touch 0 moved " << (i % 640) << " 200 ; key back\n";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const auto peakKilobytes = [] {
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            return usage.ru_maxrss;
        };
        // The peak never falls, so it is read before loading, and the difference is what loading
        // and playback added.
        const long before = peakKilobytes();
        const ReplayScript script = ReplayScript::load(file);
        std::size_t events = 0;
        for (std::int64_t frame = 0; frame < script.frameCount(); ++frame) events += script.eventsOf(frame).size();
        // Each line holds a touch and a key, so 300000 lines must give 600000 events. The exit
        // code carries the result: 2 for a miscount, 3 for growth above 3 MB, which is less than
        // half the file. _exit skips the cleanup handlers inherited from the parent process.
        const bool right = script.frameCount() == LINES && events == 2u * LINES;
        ::_exit(!right ? 2 : peakKilobytes() - before > 3 * 1024 ? 3 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "frames or events miscounted";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the script was held in memory";
}

TEST_F(ReplayScriptTest, OnlyARegularFileIsAScript) {
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // load that simply opened it would hang. Mode 0600 lets the owner read it, so permissions are
    // not the reason for the refusal.
    const auto fifo = tempDir() / "pipe.replay";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(ReplayScript::load(fifo), ReplayScriptError);  // refused at once, never read
}

}  // namespace
}  // namespace orbavel::desktop
