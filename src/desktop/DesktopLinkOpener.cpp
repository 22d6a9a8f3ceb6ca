/*
 * Checks a link, then either starts the opener program with it or logs the refusal.
 */
#include "desktop/DesktopLinkOpener.h"

#include <algorithm>

#include "common/Utils.h"
#include "desktop/DetachedProgram.h"

namespace orbavel::desktop {

bool isWebLink(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 ? url.size() > 8 : url.rfind("http://", 0) == 0 && url.size() > 7;
    // Without the cast, UTF-8 bytes could be negative and count as control characters.
    return web && std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

void DesktopLinkOpener::openLink(const std::string& url) {
    if (!isWebLink(url)) {
        Utils::debugLog("DESKTOP: only web links are opened, not " + url);
        return;
    }
    startDetached(opener, url);
}

}  // namespace orbavel::desktop
