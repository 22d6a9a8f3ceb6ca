/*
 * Shows a notice built from the path in ModuleGameDataManager::keptUnreadableProfile, which also
 * serves as the flag that a notice is still due.
 */
#include "shell/ProfileNotice.h"

#include "profile/ModuleGameDataManager.h"
#include "shell/Dialogs.h"

namespace orbavel {

std::string ProfileNotice::noticeText(const std::string& keptFileName, const std::string& folder) {
    return "Your old profile could not be read,\nso a new one was started.\n\nThe old file was kept as\n" +
           keptFileName + "\nin " + folder;
}

void ProfileNotice::start() {
    const std::optional<std::filesystem::path>& kept = ModuleGameDataManager::keptUnreadableProfile;
    if (!kept) return;
    // The path is cleared only if a dialog came up; otherwise it stays and a later start() tries
    // again.
    if (Utils::showConfirmationDialogWithText(noticeText(kept->filename().string(), kept->parent_path().string())))
        ModuleGameDataManager::keptUnreadableProfile.reset();  // told once
}

}  // namespace orbavel
