/*
 * Turns script text into events and hands them to the engine frame by frame. The constructor
 * drives a Reader through the whole source to check the lines and count the frames, then opens the
 * source again for the run. During the run feed() asks eventsOf() for a frame, which moves the
 * shared reader and current step forward, or starts over for an earlier frame. Syntax errors
 * therefore surface at construction, while a tapped control can be looked up only when its frame
 * is fed.
 */
#include "desktop/ReplayScript.h"

#include <SDL.h>

#include "desktop/ReplayMarks.h"
#include "engine/Screens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace orbavel::desktop {

namespace {

// A wait this long is a typing slip, not a test: a day of frames at 60 per second.
constexpr std::int64_t MAX_WAIT = 60LL * 60 * 60 * 24;
// No line of a script is anywhere near this long; a longer one is not a script.
constexpr std::size_t MAX_LINE = 64 * 1024;

// Dropping '\r' lets files with CRLF line ends parse like the others. The result is a view into
// `text`, empty when there is nothing but blanks.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The words are views into `text`, so they must not outlive the line they were cut from. A run of
// blanks separates once and yields no empty word.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Error texts quote the script's own bytes and go to a terminal: control and non-ASCII bytes are
// shown as \xNN (they could move the cursor or change the terminal's state), long words are cut.
std::string printable(std::string_view text) {
    // Counts bytes of the input, not of the result: 200 escaped bytes come out as 800 characters.
    constexpr std::size_t MAX_SHOWN = 200;
    std::string out;
    for (const char c : text.substr(0, MAX_SHOWN)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a \x in the message always stands for an escaped byte
        // and not for the script's own text.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out.push_back(c);
        } else {
            static constexpr char HEX[] = "0123456789abcdef";
            // High half first, then the low one: byte 0xe9 becomes \xe9.
            out.append("\\x").push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 15]);
        }
    }
    if (text.size() > MAX_SHOWN) out.append("...");
    return out;
}

// Escapes the finished message, so callers can quote script words as they are. Being noreturn, it
// can also end a function that has to return a value.
[[noreturn]] void fail(std::size_t line, const std::string& what) {
    throw ReplayScriptError("line " + std::to_string(line) + ": " + printable(what));
}

// The whole word has to be the number: "12px" stops short of the end and is refused, as are a
// leading '+' and a value that does not fit T.
template <class T> T number(std::string_view word, std::size_t line, const char* what) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) fail(line, std::string("bad ") + what + " '" + std::string(word) + "'");
    return value;
}

TouchPhase phaseNamed(std::string_view word, std::size_t line) {
    static const std::pair<std::string_view, TouchPhase> names[] = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}};
    for (const auto& [name, phase] : names)
        if (word == name) return phase;
    fail(line, "unknown touch phase '" + std::string(word) + "'");
}

// Callers check the word count first, since w[at] and w[at + 1] are read unchecked. from_chars
// accepts "inf" and "nan" for floats, hence the test for finite values.
Vector2 position(const std::vector<std::string_view>& w, std::size_t at, std::size_t line) {
    const float x = number<float>(w[at], line, "x");
    const float y = number<float>(w[at + 1], line, "y");
    if (!std::isfinite(x) || !std::isfinite(y)) fail(line, "positions are finite numbers");
    return {x, y};
}

// Word counts are part of the match, so "mark finger 5" falls through to the error. The finger
// branch leaves `kind` at its default.
ReplayMark parseMark(const std::vector<std::string_view>& w, std::size_t line) {
    ReplayMark mark;
    if (w.size() == 4 && w[1] == "finger") {
        mark.from = position(w, 2, line);
    } else if (w.size() == 6 && w[1] == "arrow") {
        mark.kind = ReplayMark::Kind::Arrow;
        mark.from = position(w, 2, line);
        mark.to = position(w, 4, line);
    } else if (w.size() >= 3 && w[1] == "caption") {
        mark.kind = ReplayMark::Kind::Caption;
        mark.text = std::string(w[2]);
        for (std::size_t i = 3; i < w.size(); ++i) mark.text.append(" ").append(w[i]);
    } else {
        fail(line, "a mark is 'mark finger X Y', 'mark arrow X1 Y1 X2 Y2' or 'mark caption TEXT'");
    }
    return mark;
}

// Outputs go to the working folder under a plain name: a script shared by someone else must not
// be able to replace files elsewhere.
bool isPlainFileName(std::string_view name) {
    // Refusing a leading dot rules out "." and ".."; the character list below has no slash,
    // backslash or colon, so the name cannot hold a path.
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    });
}

// Parses one piece between semicolons; each branch returns an event or throws. As the line is
// split before this, typed text and captions cannot contain a ';'.
ReplayEvent parseEvent(std::string_view text, std::size_t line) {
    const auto w = words(text);
    if (w.empty()) fail(line, "empty event between ';'");
    if (w[0] == "key") {
        if (w.size() != 2) fail(line, "a key is 'key NAME'");
        // "back" and "f3" have event types of their own, so they are taken before the shortcut
        // names are checked.
        if (w[1] == "back") return ReplayBackKey{};
        if (w[1] == "f3") return ReplayFrameGraphKey{};
        if (!Input::isKeyName(w[1])) fail(line, "unknown key '" + std::string(w[1]) + "'");
        return ReplayKey{std::string(w[1])};
    }
    if (w[0] == "type") {
        if (w.size() < 2) fail(line, "typing is 'type TEXT'");
        std::string typed(w[1]);
        for (std::size_t i = 2; i < w.size(); ++i) typed.append(" ").append(w[i]);
        return ReplayText{std::move(typed)};
    }
    if (w[0] == "touch") {
        if (w.size() != 5) fail(line, "a touch is 'touch ID PHASE X Y'");
        const int id = number<int>(w[1], line, "finger id");
        if (id < 0) fail(line, "finger ids are not negative");
        const TouchPhase phase = phaseNamed(w[2], line);
        return ReplayTouch{id, phase, position(w, 3, line)};
    }
    if (w[0] == "scroll") {
        if (w.size() != 4) fail(line, "a wheel turn is 'scroll X Y NOTCHES'");
        const float x = number<float>(w[1], line, "x");
        const float y = number<float>(w[2], line, "y");
        const float notches = number<float>(w[3], line, "notch count");
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(notches)) fail(line, "wheel turns are finite numbers");
        return ReplayScroll{{x, y}, notches};
    }
    if (w[0] == "mark") return parseMark(w, line);
    if (w[0] == "tap-control") {
        if (w.size() != 2) fail(line, "a control tap is 'tap-control PATH'");
        // The line number travels with the event because the control is looked up when the frame
        // runs, long after parsing, and the error must still name the line.
        return ReplayTapControl{std::string(w[1]), line};
    }
    if (w[0] == "dump-scene" || w[0] == "screenshot") {
        if (w.size() != 2 || !isPlainFileName(w[1]))
            fail(line, "an output is '" + std::string(w[0]) + " FILE', FILE a name of letters, digits, '.', '-' and '_'");
        return ReplayOutput{w[0] == "screenshot" ? ReplayOutput::Kind::Screenshot : ReplayOutput::Kind::SceneDump,
                            std::string(w[1])};
    }
    // next() handles a wait without a ';' itself, so this is reached by lines such as "wait 5 ;
    // key p".
    if (w[0] == "wait") fail(line, "'wait N' stands alone on its line");
    fail(line, "unknown event '" + std::string(w[0]) + "'");
}

// Uses the layout as it stands when the frame is fed: a control at x 100 and 60 wide is tapped at
// x 130.
void tapControl(const ReplayTapControl& tap) {
    RectTransform* control = RectTransform::of(GameObject::find(tap.path));
    if (!control) {
        const std::string& screen = Screens::current();
        fail(tap.line, "no control '" + tap.path + "' is shown" + (screen.empty() ? "" : " on " + screen));
    }
    const Rect rect = control->screenRect();
    const Vector2 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    // Down and up between two frames: Began in this frame, Ended in the next.
    Input::fingerDown(0, centre);
    Input::fingerUp(0, centre);
}

}  // namespace

// Overwrites `step` with the next line's events and frame span. The loop goes round again only for
// "wait 0", which takes no frame and so makes no step.
bool ReplayScript::Reader::next(Step& step) {
    std::string raw;
    while (std::getline(*source, raw)) {
        ++lineNumber;
        if (raw.size() > MAX_LINE) fail(lineNumber, "the line is longer than " + std::to_string(MAX_LINE) + " bytes");
        // Left in place, the mark would stick to the first word and make it unknown.
        if (lineNumber == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);  // a byte-order mark
        const std::string_view line = trim(raw);
        // The caller passes the same step again and again, so what the last line left has to go
        // first.
        step.events.clear();
        step.frames = 1;
        step.firstFrame = firstFrame;
        const auto w = words(line);
        if (!w.empty() && w[0] == "wait" && line.find(';') == std::string_view::npos) {
            if (w.size() != 2) fail(lineNumber, "a wait is 'wait N'");
            step.frames = number<std::int64_t>(w[1], lineNumber, "frame count");
            if (step.frames < 0 || step.frames > MAX_WAIT) fail(lineNumber, "waits run from 0 to " + std::to_string(MAX_WAIT) + " frames");
        } else if (!line.empty() && line != "-") {
            // Using <= makes a trailing ';' an error: in "key p;" `from` ends equal to the size,
            // and the empty rest is parsed and refused. Without one, `from` ends one past the size
            // and the loop stops.
            std::size_t from = 0;
            while (from <= line.size()) {
                const std::size_t to = std::min(line.find(';', from), line.size());
                step.events.push_back(parseEvent(trim(line.substr(from, to - from)), lineNumber));
                // The tapped finger lifts in the frame after: the line spans both.
                if (std::holds_alternative<ReplayTapControl>(step.events.back())) step.frames = 2;
                from = to + 1;
            }
        }
        // The lines "-", "wait 10" and "key p" start at frames 0, 1 and 11 and leave 12 here, the
        // total the constructor takes.
        firstFrame += step.frames;
        if (step.frames > 0) return true;
    }
    // getline stops alike at the end and on a read error; bad() tells them apart, so a failed read
    // does not pass for a shorter script.
    if (source->bad()) throw ReplayScriptError("cannot read the script");
    return false;
}

// `open` is called again for each reading and must give the same text from its start, or the
// checked lines and the frame count no longer match the run.
ReplayScript::ReplayScript(std::function<std::unique_ptr<std::istream>()> open) : openSource(std::move(open)) {
    // Every line is read once before the run, so a bad line stops it before it starts; the run
    // then reads the script again as it goes, holding one line at a time.
    Reader all{openSource()};
    Step step;
    while (all.next(step)) {}
    totalFrames = all.firstFrame;
    reader = Reader{openSource()};
}

ReplayScript ReplayScript::parse(std::string_view text) {
    // The lambda owns a copy of the text, because it is called again long after the caller's view
    // may have gone.
    return ReplayScript([copy = std::string(text)] { return std::make_unique<std::istringstream>(copy); });
}

ReplayScript ReplayScript::load(const std::filesystem::path& file) {
    std::error_code status;
    // A FIFO or a device would be read for ever, or twice differently.
    if (!std::filesystem::is_regular_file(file, status)) {
        const bool missing = !std::filesystem::exists(file, status);
        throw ReplayScriptError("cannot open " + printable(file.string()) +
                                (missing ? ": no such file" : ": not a regular file"));
    }
    try {
        return ReplayScript([file] {
            auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
            if (!*stream) throw ReplayScriptError("cannot open the file");
            return stream;
        });
    } catch (const ReplayScriptError& e) {
        throw ReplayScriptError(printable(file.string()) + ", " + e.what());
    }
}

// Though const, this moves the mutable reader and step. The result refers to `current.events` or
// to the static empty list, so the next call may change it.
const std::vector<ReplayEvent>& ReplayScript::eventsOf(std::int64_t index) const {
    static const std::vector<ReplayEvent> none;
    if (index < 0 || index >= totalFrames) return none;
    // Read forward to the step that holds `index`; an earlier frame reads the script from its start.
    if (index < current.firstFrame) {
        reader = Reader{openSource()};
        // An empty step, with no frames, makes the loop below read the first line.
        current = Step{};
    }
    try {
        // With steps starting at frames 0, 1 and 11, index 5 stops at the second, which covers 1
        // to 10.
        while (index >= current.firstFrame + current.frames || current.frames == 0) {
            if (!reader.next(current)) return none;
        }
    } catch (const ReplayScriptError&) {
        return none;  // the file changed since it was checked: the rest of the run has no input
    }
    // Events belong to the first frame of their step. A control tap in frame 4 also spans frame 5,
    // which must return nothing or the tap would be made twice.
    return index == current.firstFrame ? current.events : none;
}

// Reports events in script order. Nothing records what was fed, so feeding a frame twice presses
// its keys twice.
void ReplayScript::feed(std::int64_t index) const {
    for (const ReplayEvent& event : eventsOf(index)) {
        if (std::holds_alternative<ReplayBackKey>(event)) {
            Input::pressBackKey();
            continue;
        }
        if (std::holds_alternative<ReplayFrameGraphKey>(event)) {
            // Handled as the real key is, with the window's events of the next frame.
            SDL_Event press{};
            press.type = SDL_KEYDOWN;
            press.key.keysym.sym = SDLK_F3;
            // SDL copies the event into its queue, so the local may go out of scope.
            SDL_PushEvent(&press);
            continue;
        }
        if (const auto* key = std::get_if<ReplayKey>(&event)) {
            Input::pressKey(key->name);
            continue;
        }
        if (const auto* typed = std::get_if<ReplayText>(&event)) {
            UiPointer::typeText(typed->text);
            continue;
        }
        if (const auto* wheel = std::get_if<ReplayScroll>(&event)) {
            Input::scrollWheel(wheel->position, {0.0f, wheel->notches});
            continue;
        }
        if (const auto* mark = std::get_if<ReplayMark>(&event)) {
            ReplayMarks::draw(*mark);
            continue;
        }
        if (const auto* tap = std::get_if<ReplayTapControl>(&event)) {
            tapControl(*tap);
            continue;
        }
        if (std::holds_alternative<ReplayOutput>(event)) continue;  // the front end's, after the frame
        // Touch is the one alternative left here. A new event type needs its own branch above, or
        // std::get throws.
        const auto& touch = std::get<ReplayTouch>(event);
        // A stationary finger is reported as a move to its scripted position; a cancel passes the
        // finger id alone, so its X and Y have no effect.
        switch (touch.phase) {
            case TouchPhase::Began: Input::fingerDown(touch.fingerId, touch.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Input::fingerMove(touch.fingerId, touch.position); break;
            case TouchPhase::Ended: Input::fingerUp(touch.fingerId, touch.position); break;
            case TouchPhase::Canceled: Input::fingerCancel(touch.fingerId); break;
        }
    }
}

}  // namespace orbavel::desktop
