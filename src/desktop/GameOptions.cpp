/*
 * Turns the command line's words into a GameOptions, reading left to right in pairs of option and
 * value; only the help options stand alone. Numbers are checked here, while paths are stored
 * unchecked. The first bad word ends parsing with an exception, and a repeated option overwrites
 * its earlier value.
 */
#include "desktop/GameOptions.h"

#include <charconv>

namespace orbavel::desktop {

const char* const GAME_USAGE =
    "usage: orbavel [--size WxH] [--screen NAME] [--system FILE] [--frames N] [--replay FILE] "
    "[--screenshot FILE] [--dump-scene FILE]";

namespace {

constexpr int MAX_SIDE = 16384;  // beyond what GL implementations draw into

// The end check refuses leftovers and from_chars skips no spaces, so "12a" and " 12" fail, as does
// a number too large for T.
template <class T> bool parseWhole(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

void parseSize(const std::string& text, GameOptions& options) {
    // Splits at the first x: "1x2x3" leaves "2x3" as the height, which does not parse whole.
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h) || w < 1 ||
        h < 1 || w > MAX_SIDE || h > MAX_SIDE)
        throw GameOptionsError("--size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(MAX_SIDE) + "), not '" + text + "'");
    options.width = w;
    options.height = h;
}

}  // namespace

GameOptions parseGameOptions(const std::vector<std::string>& arguments) {
    GameOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            // Parsing goes on, so a bad option after this one still throws.
            continue;
        }
        if (i + 1 >= arguments.size()) {
            if (option.rfind("--", 0) == 0) throw GameOptionsError(option + " needs a value");
            throw GameOptionsError("unexpected argument '" + option + "'");
        }
        // Taken as the value whatever it looks like: "--replay --help" stores "--help" as the
        // replay path.
        const std::string& value = arguments[++i];
        if (option == "--size") {
            parseSize(value, options);
        } else if (option == "--screen") {
            if (value.empty()) throw GameOptionsError("--screen needs a screen name");
            options.screen = value;
        } else if (option == "--system") {
            options.system = value;
        } else if (option == "--frames") {
            if (!parseWhole(value, options.frames) || options.frames < 0)
                throw GameOptionsError("--frames takes a whole number of frames, 0 or more, not '" + value + "'");
        } else if (option == "--replay") {
            options.replay = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--dump-scene") {
            options.dumpScene = value;
        } else {
            throw GameOptionsError("unknown option '" + option + "'");
        }
    }
    return options;
}

}  // namespace orbavel::desktop
