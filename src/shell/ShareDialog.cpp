/*
 * Builds the share dialog in code and fills it anew for each request. registerTemplate stores the
 * builder under the prefab path that show asks for, so it has to run before the first show. After
 * that, show finds the elements by path, sets their texts and attaches the copy and folder
 * actions, with the dialog's NavigationMB as the listeners' owner.
 */
#include "shell/ShareDialog.h"

#include <system_error>

#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "shell/DialogParts.h"
#include "shell/Dialogs.h"
#include "shell/NavigationMB.h"

namespace orbavel {

namespace {
// The names given here form the paths that show looks up, such as Frame/CopyButton, so a rename
// must be made in both places. Text and Picture start empty and are filled per request.
GameObject& shareDialog(GameObject* parent) {
    GameObject& dialog = DialogParts::root("ShareDialog", parent, true);
    NavigationMB& navigation = dialog.addComponent<NavigationMB>();
    GameObject& frame = DialogParts::frame(dialog, "Frame", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 440.0f});
    DialogParts::text(frame, "Title", "Share", 36, {0.0f, 175.0f}, {800.0f, 50.0f});
    DialogParts::text(frame, "Text", "", 26, {0.0f, 85.0f}, {800.0f, 130.0f});
    DialogParts::text(frame, "Picture", "", 22, {0.0f, -5.0f}, {800.0f, 40.0f});
    DialogParts::button(frame, "CopyButton", "Copy text", {-250.0f, 60.0f});
    DialogParts::button(frame, "FolderButton", "Open folder", {0.0f, 60.0f});
    Button& close = DialogParts::button(frame, "CloseButton", "Close", {250.0f, 60.0f});
    Handle<GameObject> self = dialog;
    close.onClick.addListener(navigation, [&navigation, self] { navigation.destroyObject(self.get()); });
    return dialog;
}

void setText(GameObject& dialog, std::string_view path, std::string_view shown) {
    if (GameObject* element = dialog.findChild(path)) {
        if (Text* text = element->getComponent<Text>()) text->text = shown;
    }
}

Button* buttonAt(GameObject& dialog, std::string_view path) {
    GameObject* element = dialog.findChild(path);
    return element ? element->getComponent<Button>() : nullptr;
}

// The image is tested first, so the optional is dereferenced only when it holds a path. The
// error_code overload makes a failed file query count as no picture instead of throwing.
bool pictureExists(const ShareRequest& request) {
    std::error_code error;
    return request.image && std::filesystem::is_regular_file(*request.image, error);
}
}  // namespace

void ShareDialog::registerTemplate() { Resources::addTemplate(std::string(ShareDialogPrefab), &shareDialog); }

bool ShareDialog::show(const ShareRequest& request, const std::shared_ptr<ShareActions>& actions) {
    GameObject* dialog = Utils::showConfirmationDialog(ShareDialogPrefab);
    if (!dialog) return false;
    NavigationMB* owner = dialog->getComponent<NavigationMB>();
    setText(*dialog, "Frame/Title", request.title);
    setText(*dialog, "Frame/Text", request.text);
    if (Button* copy = buttonAt(*dialog, "Frame/CopyButton"); copy && owner) {
        // The click comes after show has returned, so the text and the actions are captured by
        // value rather than through the request. The dialog is held by handle and checked after
        // copying, so the label changes only while the dialog still exists.
        Handle<GameObject> shown = dialog;
        copy->onClick.addListener(*owner, [actions, text = request.text, shown] {
            actions->copyText(text);
            if (GameObject* d = shown.get()) setText(*d, "Frame/CopyButton/Label", COPIED_LABEL);
        });
    }
    GameObject* folderButton = dialog->findChild("Frame/FolderButton");
    // Existence is checked once, as the dialog opens; a picture deleted later leaves the button in
    // place.
    if (pictureExists(request)) {
        setText(*dialog, "Frame/Picture", request.image->filename().string());
        if (Button* open = buttonAt(*dialog, "Frame/FolderButton"); open && owner) {
            open->onClick.addListener(*owner, [actions, folder = request.image->parent_path()] { actions->openFolder(folder); });
        }
    } else if (folderButton) {
        folderButton->setActive(false);
    }
    return true;
}

}  // namespace orbavel
