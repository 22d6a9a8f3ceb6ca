#pragma once
// SettingsController: the settings dialog. When the dialog starts it shows every setting in its
// control; changes are in the profile in memory at once and reach the file when the dialog closes.
#include "scene/UserDataControlls.h"

namespace orbavel {

class SettingsController : public UserDataControlls {
public:
    void start() override;
    void performSettingUpdatePostAction(std::string_view userDataId) override;
    // Close button: click sound, profile file written, dialog gone.
    void saveSettings();
    void switchPlayer();
};

}  // namespace orbavel
