#pragma once
// Opens web links in the desktop's browser through xdg-open. The link goes to the program as one
// argument, never through a shell, and only http and https links are opened: a link is text the
// game may have received from elsewhere, and other schemes could start local programs or files.
#include <string>

#include "engine/PlatformServices.h"

namespace orbavel::desktop {

// http:// or https:// followed by something, without control characters.
bool isWebLink(const std::string& url);

class DesktopLinkOpener : public LinkOpener {
public:
    explicit DesktopLinkOpener(std::string program = "xdg-open") : opener(std::move(program)) {}
    // Returns at once; the opener runs on its own and is reaped in the background.
    void openLink(const std::string& url) override;

private:
    std::string opener;  // looked up on PATH
};

}  // namespace orbavel::desktop
