#pragma once
// orbavel-store's command line: serve (the default), --print-config or --backup FILE.
#include <filesystem>
#include <string>
#include <vector>

#include "store/StoreSettings.h"

namespace orbavel::store {

struct CommandLine {
    enum class Mode { Serve, PrintConfig, Backup, Help };
    Mode mode = Mode::Serve;
    StoreSettings settings;
    bool listenGiven = false;
    std::filesystem::path backupFile;
};

// Throws std::invalid_argument with a message for the user.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);
extern const char* const USAGE;

int runCommandLine(const CommandLine& command);  // the process exit status

}  // namespace orbavel::store
