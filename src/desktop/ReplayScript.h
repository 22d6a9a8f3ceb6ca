#pragma once
// A recorded input script for `orbavel --replay FILE`: one line per frame.
//   -                         a frame without input
//   touch ID PHASE X Y        PHASE: began, moved, stationary, ended, canceled; X, Y pixels from
//                             the bottom-left corner, y up
//   key back                  the back key
//   key NAME                  a shortcut key (Input::isKeyName: "p", "1", "space", "delete", "?")
//   key f3                    F3: shows or hides the frame rate and frame graph
//   type TEXT                 TEXT typed into the focused text field (words joined by one space)
//   wait N                    alone on a line: N frames without input
//   mark finger X Y           draws a fingertip over the picture (marks stay until the screen
//   mark arrow X1 Y1 X2 Y2    changes): an arrow is a trail of dots growing towards its end;
//   mark caption TEXT         a caption is a band of text along the bottom
//   tap-control PATH          taps the centre of the shown element GameObject::find(PATH) names
//                             ("/Canvas/StartButton", or the path's last names: "Frame/NextButton");
//                             the line spans two frames, like a touch's began and ended lines
//   dump-scene FILE           writes the scene as --dump-scene does, and the picture as
//   screenshot FILE           --screenshot does, at the end of the frame; FILE is a plain name, in
//                             the working folder
// Events of one frame are separated by " ; ". A blank line is a frame without input. The events
// are what the front end would report: a finger that began stays down until its ended line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/GameObject.h"  // Input.h needs it complete
#include "engine/Input.h"

namespace orbavel::desktop {

struct ReplayTouch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    bool operator==(const ReplayTouch&) const = default;
};
struct ReplayBackKey {
    bool operator==(const ReplayBackKey&) const = default;
};
struct ReplayKey {
    std::string name;
    bool operator==(const ReplayKey&) const = default;
};
struct ReplayFrameGraphKey {
    bool operator==(const ReplayFrameGraphKey&) const = default;
};
struct ReplayText {
    std::string text;
    bool operator==(const ReplayText&) const = default;
};
struct ReplayScroll {
    Vector2 position{0.0f};
    float notches = 0.0f;  // up positive
    bool operator==(const ReplayScroll&) const = default;
};
struct ReplayMark {
    enum class Kind { Finger, Arrow, Caption };
    Kind kind = Kind::Finger;
    Vector2 from{0.0f};  // the finger, or the arrow's start
    Vector2 to{0.0f};    // the arrow's end
    std::string text;    // the caption
    bool operator==(const ReplayMark&) const = default;
};
struct ReplayTapControl {
    std::string path;
    std::size_t line = 0;  // named when the control is not on the screen
    bool operator==(const ReplayTapControl&) const = default;
};
// Written by the front end once the frame has run.
struct ReplayOutput {
    enum class Kind { SceneDump, Screenshot };
    Kind kind = Kind::SceneDump;
    std::string file;  // a plain file name
    bool operator==(const ReplayOutput&) const = default;
};
using ReplayEvent = std::variant<ReplayTouch, ReplayBackKey, ReplayKey, ReplayFrameGraphKey, ReplayText, ReplayScroll,
                                 ReplayMark, ReplayTapControl, ReplayOutput>;

// Names the line and what is wrong with it: "line 3: unknown touch phase 'pressed'".
class ReplayScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A script is read line by line as the run goes (a long recording is never held whole), after
// one reading of every line before the run that refuses a bad line.
class ReplayScript {
public:
    static ReplayScript parse(std::string_view text);  // throws ReplayScriptError
    static ReplayScript load(const std::filesystem::path& file);  // also throws for an unreadable file

    // Frames the script spans (waits counted in full).
    std::int64_t frameCount() const { return totalFrames; }
    // The events of frame `index` (0-based); none past the end of the script. Fastest for frames in
    // order; valid until the next call.
    const std::vector<ReplayEvent>& eventsOf(std::int64_t index) const;
    // Reports frame `index`'s input events to Input, as the front end reports live ones. Throws
    // ReplayScriptError when a tapped control is not on the screen.
    void feed(std::int64_t index) const;

private:
    struct Step {
        std::vector<ReplayEvent> events;
        std::int64_t frames = 0;  // more than 1 only for a wait, whose events are empty
        std::int64_t firstFrame = 0;
    };
    struct Reader {
        std::unique_ptr<std::istream> source;
        std::size_t lineNumber = 0;
        std::int64_t firstFrame = 0;  // of the next step
        bool next(Step& step);        // the next step of one frame or more; false at the end
    };
    explicit ReplayScript(std::function<std::unique_ptr<std::istream>()> open);

    std::function<std::unique_ptr<std::istream>()> openSource;
    std::int64_t totalFrames = 0;
    // Where the run's reading stands: the lines are read as frames are asked for.
    mutable Reader reader;
    mutable Step current;
};

}  // namespace orbavel::desktop
