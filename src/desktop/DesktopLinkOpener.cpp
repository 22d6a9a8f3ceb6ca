#include "desktop/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "common/Utils.h"

extern char** environ;

namespace orbavel::desktop {

bool isWebLink(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 ? url.size() > 8 : url.rfind("http://", 0) == 0 && url.size() > 7;
    return web && std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void DesktopLinkOpener::openLink(const std::string& url) {
    if (!isWebLink(url)) {
        Utils::debugLog("DESKTOP: only web links are opened, not " + url);
        return;
    }
    std::vector<char> program(opener.begin(), opener.end());
    program.push_back('\0');
    std::vector<char> link(url.begin(), url.end());
    link.push_back('\0');
    char* arguments[] = {program.data(), link.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.data(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        Utils::debugLog("DESKTOP: cannot start " + opener + ": " + std::strerror(error));
        return;
    }
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace orbavel::desktop
