#pragma once
// The desktop's share sheet and gallery. Sharing shows the shell's share dialog, whose buttons copy
// the text to the clipboard and open the picture's folder in the file manager. The gallery is the
// pictures folder itself, so a picture that reached its album is already in it.
#include <memory>
#include <string>

#include "engine/PlatformServices.h"
#include "shell/ShareDialog.h"

namespace orbavel::desktop {

class DesktopShareActions : public ShareActions {
public:
    void copyText(const std::string& text) override;                   // SDL's clipboard
    void openFolder(const std::filesystem::path& folder) override;     // xdg-open, absolute folders only
};

class DesktopShareSheet : public ShareSheet {
public:
    // On a screen without an interface root the text goes straight to the clipboard.
    void share(const ShareRequest& request) override;

private:
    std::shared_ptr<ShareActions> actions = std::make_shared<DesktopShareActions>();
};

class DesktopGallery : public Gallery {
public:
    // Throws when the file is not there, as a gallery that cannot take it would.
    void insertImage(const std::filesystem::path& file, const std::string& title,
                     const std::string& description) override;
};

}  // namespace orbavel::desktop
