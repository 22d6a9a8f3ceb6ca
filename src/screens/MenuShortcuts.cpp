/*
 * Turns a table of keys into shortcuts on the canvas, each invoking the click listeners of a
 * button found by name.
 */
#include "screens/MenuShortcuts.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ShownControls.h"
#include "scene/KeyboardShortcuts.h"
#include "screens/UiKit.h"

namespace orbavel::screens {

void addButtonKeys(GameObject& canvas, const std::vector<ButtonKey>& keys) {
    KeyboardShortcuts& shortcuts = canvas.addComponent<KeyboardShortcuts>();
    for (const ButtonKey& key : keys) {
        GameObject* found = canvas.findInSubtree(key.button);
        Button* button = found ? found->getComponent<Button>() : nullptr;
        // A name that isn't in the subtree, or has no Button, gets neither hover help nor a
        // shortcut.
        if (!button) continue;
        ui::hoverHelp(*found, key.help + " (" + key.shownAs + ")");
        shortcuts.shortcuts.push_back({key.keys, key.shownAs, key.help, [pressed = Handle<Button>(button)] {
                                           Button* b = pressed.get();
                                           // Checked at each key press, because the button may
                                           // have been hidden, covered or destroyed since.
                                           if (b && isShownControl(b->gameObject())) b->onClick.invoke();
                                       }});
    }
}

}  // namespace orbavel::screens
