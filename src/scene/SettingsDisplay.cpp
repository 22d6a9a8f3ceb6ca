/*
 * Asks the shell for the settings dialog by its template path, if that link is installed.
 */
#include "scene/SettingsDisplay.h"

#include "scene/ShellLinks.h"

namespace orbavel {

void SettingsDisplay::showSettingsDialog() {
    if (ShellLinks::showConfirmationDialog) ShellLinks::showConfirmationDialog(SETTINGS_DIALOG_PATH);
}

}  // namespace orbavel
