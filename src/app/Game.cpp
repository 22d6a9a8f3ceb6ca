/*
 * Parses the options and runs the game window, whose result becomes the exit status. Help goes to
 * stdout with status 0, bad options to stderr with status 2.
 */
#include <cstdio>

#include "app/Tools.h"
#include "desktop/GameOptions.h"
#include "desktop/GameRunner.h"

namespace orbavel::app {

int runGame(const Arguments& arguments) {
    try {
        const desktop::GameOptions options = desktop::parseGameOptions(arguments);
        if (options.help) {
            std::printf("%s\n", desktop::GAME_USAGE);
            return 0;
        }
        return desktop::runGameWindow(options);
    } catch (const desktop::GameOptionsError& e) {
        std::fprintf(stderr, "orbavel: %s\n%s\n", e.what(), desktop::GAME_USAGE);
        return 2;
    }
}

}  // namespace orbavel::app
