/*
 * Opens the share dialog on a bare canvas and works its buttons through their click events, as a
 * player would. Copying text and opening a folder go through the ShareActions interface, and a
 * recording version of it lets the tests see what the dialog asked for. The dialog attaches itself
 * to the screen's canvas, so a test that expects it to open must build that canvas first.
 */
#include "shell/ShareDialog.h"

#include <fstream>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shell/ShellResources.h"
#include "shell/ShellTest.h"

namespace orbavel {
namespace {

struct RecordingActions : ShareActions {
    std::vector<std::string> copied;
    std::vector<std::filesystem::path> opened;
    void copyText(const std::string& text) override { copied.push_back(text); }
    void openFolder(const std::filesystem::path& folder) override { opened.push_back(folder); }
};

class ShareDialogTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell::registerDialogs();
    }
    GameObject& canvas() {
        GameObject& root = GameObject::create("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        return root;
    }
    static std::string textAt(GameObject& dialog, std::string_view path) {
        GameObject* element = dialog.findChild(path);
        return element && element->getComponent<Text>() ? element->getComponent<Text>()->text : "<none>";
    }
    // Shared ownership lets the test go on reading the records after handing the object to the
    // dialog.
    std::shared_ptr<RecordingActions> actions = std::make_shared<RecordingActions>();
};

TEST_F(ShareDialogTest, OffersTheTextAndThePicturesFolder) {
    GameObject& root = canvas();
    const std::filesystem::path picture = tempDir() / "Moon.png";
    // The file has to exist, because a path to a missing picture hides the folder button.
    std::ofstream(picture) << "png";
    ASSERT_TRUE(ShareDialog::show(ShareRequest{"Share", "Share", "Check my awesome planets system :)", picture}, actions));
    ASSERT_EQ(root.childCount(), 1u);
    GameObject& dialog = *root.child(0);
    EXPECT_EQ(textAt(dialog, "Frame/Text"), "Check my awesome planets system :)");
    EXPECT_EQ(textAt(dialog, "Frame/Picture"), "Moon.png");

    dialog.findChild("Frame/CopyButton")->getComponent<Button>()->onClick.invoke();
    EXPECT_EQ(actions->copied, std::vector<std::string>{"Check my awesome planets system :)"});
    EXPECT_EQ(textAt(dialog, "Frame/CopyButton/Label"), "Copied");
    dialog.findChild("Frame/FolderButton")->getComponent<Button>()->onClick.invoke();
    // What is opened is the folder that holds the picture, not the picture itself.
    EXPECT_EQ(actions->opened, std::vector<std::filesystem::path>{tempDir()});

    Handle<GameObject> kept = dialog;
    dialog.findChild("Frame/CloseButton")->getComponent<Button>()->onClick.invoke();
    runFrames(1);
    EXPECT_FALSE(kept);
}

TEST_F(ShareDialogTest, WithoutAPictureThereIsNoFolderToOpen) {
    GameObject& root = canvas();
    // No picture and a path to a missing file must be treated alike.
    const std::optional<std::filesystem::path> pictures[] = {std::nullopt, tempDir() / "missing.png"};
    for (const auto& picture : pictures) {
        ASSERT_TRUE(ShareDialog::show(ShareRequest{"Share", "Share", "invite", picture}, actions));
        // The dialog from the first pass is still open in the second, so the newest one is the
        // last child.
        GameObject* folder = root.child(root.childCount() - 1)->findChild("Frame/FolderButton");
        ASSERT_NE(folder, nullptr);
        // The button stays in the tree and is only switched off, hence the check for null before
        // this one.
        EXPECT_FALSE(folder->activeSelf());
    }
}

// canvas() is deliberately not called: show must report false and not fail in another way.
TEST_F(ShareDialogTest, AScreenWithoutInterfaceRootCannotShowIt) {
    EXPECT_FALSE(ShareDialog::show(ShareRequest{"Share", "Share", "invite", std::nullopt}, actions));
}

}  // namespace
}  // namespace orbavel
