/*
 * Carries out the share dialog's actions, falls back to copying the text when ShareDialog::show()
 * returns false, and checks that a gallery picture exists. Clipboard and folder problems are
 * logged and go no further, while a missing picture is thrown to the caller.
 */
#include "desktop/DesktopShareSheet.h"

#include <SDL.h>

#include <stdexcept>
#include <system_error>

#include "common/Utils.h"
#include "desktop/DetachedProgram.h"

namespace orbavel::desktop {

void DesktopShareActions::copyText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Utils::debugLog(std::string("DESKTOP: clipboard: ") + SDL_GetError());
}

void DesktopShareActions::openFolder(const std::filesystem::path& folder) {
    // With an error_code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    // Absolute: the opener must never read the path as one of its options.
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) {
        Utils::debugLog("DESKTOP: not a folder to open: " + folder.string());
        return;
    }
    startDetached("xdg-open", folder.string());
}

void DesktopShareSheet::share(const ShareRequest& request) {
    if (!ShareDialog::show(request, actions)) actions->copyText(request.text);
}

void DesktopGallery::insertImage(const std::filesystem::path& file, const std::string&, const std::string&) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) throw std::runtime_error("no picture at " + file.string());
}

}  // namespace orbavel::desktop
