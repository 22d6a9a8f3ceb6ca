/*
 * Spawns the program with posix_spawnp and hands its process id to a detached thread that waits
 * for it to exit.
 */
#include "desktop/DetachedProgram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include "common/Utils.h"

extern char** environ;

namespace orbavel::desktop {

bool startDetached(const std::string& program, const std::string& argument) {
    // The argument array takes writable char pointers, so both strings are copied into
    // null-terminated buffers.
    std::vector<char> name(program.begin(), program.end());
    name.push_back('\0');
    std::vector<char> value(argument.begin(), argument.end());
    value.push_back('\0');
    char* arguments[] = {name.data(), value.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, name.data(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Utils::debugLog("DESKTOP: cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    // An exited child stays a zombie until waited for. The id is captured by value because the
    // thread outlives this call.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace orbavel::desktop
