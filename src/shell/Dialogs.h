#pragma once
// Dialogs and popups: templates from the resource registry placed in the middle of the screen's
// interface root ("Canvas"). Each call adds one more on top; nothing queues or checks for an open
// one. Closing is the template's own control (NavigationMB::destroyObject).
#include <string_view>

namespace orbavel {
class GameObject;
}

namespace orbavel::Utils {

// The new dialog, or none when the screen has no "Canvas" with a layout rectangle or the template
// does not load. `keepWorldPosition` is how the dialog is attached to the root.
GameObject* showConfirmationDialog(std::string_view templatePath, bool keepWorldPosition = true);
// The general dialog with `textToDisplay` in its "Frame/Text".
GameObject* showConfirmationDialogWithText(std::string_view textToDisplay);
// Plays the unlock sound, shows the template with `messageText` in its first text and fires the
// "appear" trigger of its animator, whose animation brings it in and out.
void showAnimatedPopup(std::string_view messageText, std::string_view templatePath);

}  // namespace orbavel::Utils
