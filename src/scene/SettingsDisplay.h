#pragma once
// SettingsDisplay: the settings button. Opens the settings dialog through the dialog service.
#include <string_view>

#include "engine/Component.h"

namespace orbavel {

class SettingsDisplay : public Component {
public:
    static constexpr std::string_view SETTINGS_DIALOG_PATH = "GameConfigImportOnce/Prefabs/SettingsDialog";
    void showSettingsDialog();
};

}  // namespace orbavel
