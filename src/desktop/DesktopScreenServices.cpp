/*
 * Forwards the keep-awake wish to SDL and turns the allowed orientations into a single log line.
 */
#include "desktop/DesktopScreenServices.h"

#include <SDL.h>

#include <string>

#include "common/Utils.h"

namespace orbavel::desktop {

void DesktopScreenSleep::setKeepScreenAwake(bool awake) {
    if (awake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void DesktopScreenOrientation::setAutoRotation(const AllowedOrientations& allowed) {
    std::string list;
    // Puts the separator before each name except the first: landscapeLeft and portrait give
    // "landscape left, portrait". With no flag set the list stays empty.
    const auto add = [&list](bool on, const char* name) {
        if (on) list.append(list.empty() ? "" : ", ").append(name);
    };
    add(allowed.landscapeLeft, "landscape left");
    add(allowed.landscapeRight, "landscape right");
    add(allowed.portrait, "portrait");
    add(allowed.portraitUpsideDown, "portrait upside down");
    Utils::debugLog("DESKTOP: the window keeps its shape; the game allows " + (list.empty() ? "no orientation" : list));
}

}  // namespace orbavel::desktop
