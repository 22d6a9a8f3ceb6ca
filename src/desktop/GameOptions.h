#pragma once
// The options of the `orbavel` game program:
//   orbavel [--size WxH] [--screen NAME] [--system FILE] [--frames N] [--replay FILE] [--screenshot FILE]
//           [--dump-scene FILE]
//   orbavel --help
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbavel::desktop {

struct GameOptions {
    int width = 1280;
    int height = 720;
    std::optional<std::string> screen;        // none: the default first screen
    std::optional<std::filesystem::path> system;  // a system file the simulation starts from
    std::int64_t frames = 0;                  // 0: run until the window is closed
    std::optional<std::filesystem::path> replay;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dumpScene;
    bool help = false;                        // --help: print the usage and exit
};

class GameOptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws GameOptionsError naming the bad option.
GameOptions parseGameOptions(const std::vector<std::string>& arguments);
extern const char* const GAME_USAGE;

}  // namespace orbavel::desktop
