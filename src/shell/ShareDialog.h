#pragma once
// The desktop's share sheet: a dialog that shows what would be shared and offers to copy the text
// and to open the folder that holds the picture. What copying and opening mean is the front end's
// (ShareActions); the dialog itself is an ordinary template of the shell.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/PlatformServices.h"

namespace orbavel {

class ShareActions {
public:
    virtual ~ShareActions() = default;
    virtual void copyText(const std::string& text) = 0;
    virtual void openFolder(const std::filesystem::path& folder) = 0;
};

namespace ShareDialog {

inline constexpr std::string_view ShareDialogPrefab = "CoreImportAlways/Prefabs/ShareDialogPrefab";
inline constexpr std::string_view COPIED_LABEL = "Copied";

void registerTemplate();
// Shows the dialog on top of the current screen; false when the screen has no interface root.
// "Open folder" appears only for a picture that exists.
bool show(const ShareRequest& request, const std::shared_ptr<ShareActions>& actions);

}  // namespace ShareDialog
}  // namespace orbavel
