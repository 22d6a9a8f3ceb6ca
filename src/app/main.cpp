/*
 * Connects the engine's log to the game's, then lets the first argument choose a tool. The log
 * sink is set first so that it serves the tools as well as the game.
 */
#include <string>
#include <vector>

#include "app/Tools.h"
#include "common/Utils.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    // Engine failures are game log lines: same format, same DEBUG_LOG_ENABLED switch.
    orbavel::EngineLog::setSink([](const std::string& line) { orbavel::Utils::debugLog(line); });
    orbavel::app::Arguments arguments(argv + 1, argv + argc);
    if (!arguments.empty()) {
        const std::string command = arguments.front();
        const orbavel::app::Arguments rest(arguments.begin() + 1, arguments.end());
        if (command == "simulate") return orbavel::app::runSimulateTool(rest);
        if (command == "profile") return orbavel::app::runProfileTool(rest);
        if (command == "online") return orbavel::app::runOnlineTool(rest);
    }
    // An unknown first word, such as an option, is not removed: the game gets the full list.
    return orbavel::app::runGame(arguments);
}
