/*
 * Exercises dialogs, the achievement popup, default text colours, the resource panel and the back
 * key on real object trees, and checks what ends up under the Canvas. The fixture registers the
 * dialog templates and the unlock sound, but each test makes its own Canvas because a missing one
 * is itself a case. Closing takes effect when a frame runs, so tests click or press a key, run a
 * frame and then look at handles or child counts.
 */
#include "shell/Dialogs.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "profile/AchievementPopup.h"
#include "shell/AudioManagerSingleton.h"
#include "shell/BackButtonExit.h"
#include "shell/PopupAnimation.h"
#include "shell/ResourceDisplayPanelScript.h"
#include "shell/ShellResources.h"
#include "shell/ShellTest.h"
#include "shell/TextManager.h"

namespace orbavel {
namespace {

class DialogsTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell::registerDialogs();
        AudioClip unlock;
        unlock.name = "upgrade_unlock";
        unlock.samples = std::make_shared<std::vector<std::int16_t>>(10, 100);
        Resources::addAudioClip("GameConfigImportOnce/Audio/upgrade_unlock", unlock);
    }
    // Both components matter: a Canvas object without a layout rectangle is not accepted as a root
    // for dialogs, as a test below shows.
    GameObject& makeCanvas() {
        GameObject& root = GameObject::create("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        return root;
    }
    // A missing dialog, element or Text gives a marker containing the path, so a failed comparison
    // says what was not found instead of crashing on null.
    static std::string textOf(GameObject* dialog, std::string_view path) {
        GameObject* element = dialog ? dialog->findChild(path) : nullptr;
        Text* text = element ? element->getComponent<Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    static void click(GameObject* dialog, std::string_view buttonPath) {
        GameObject* element = dialog->findChild(buttonPath);
        // A failed assertion here leaves this helper but not the calling test. The dialog itself
        // must not be null, since it is used before this check.
        ASSERT_NE(element, nullptr) << buttonPath;
        element->getComponent<Button>()->onClick.invoke();
    }
};

TEST_F(DialogsTest, TwoDialogsStackEachWithItsOwnTextAndCloseOneByOne) {
    GameObject& canvas = makeCanvas();
    GameObject* first = Utils::showConfirmationDialogWithText("first");
    GameObject* second = Utils::showConfirmationDialogWithText("You need to be online\n\nEnable internet access and hit Ok");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent(), &canvas);
    EXPECT_EQ(second->parent(), &canvas);
    EXPECT_GT(second->siblingIndex(), first->siblingIndex());  // drawn after: on top
    EXPECT_EQ(textOf(first, "Frame/Text"), "first");
    EXPECT_EQ(textOf(second, "Frame/Text"), "You need to be online\n\nEnable internet access and hit Ok");

    // Handles are taken before the click because they turn false once their object is gone, while
    // a raw pointer would be left dangling.
    Handle<GameObject> firstKept = first, secondKept = second;
    click(second, "Frame/OkButton");
    runFrames(1);
    EXPECT_FALSE(secondKept);
    EXPECT_TRUE(firstKept);
}

TEST_F(DialogsTest, DialogsSitInTheMiddleOfTheRootAtScaleOne) {
    GameObject& canvas = makeCanvas();
    runFrames(1);
    // The scaled root makes the difference visible: keeping a world scale of 1 under a parent of
    // scale 2 would give the dialog a local scale of 0.5. Both modes must still end at 1.
    canvas.transform().setLocalScale(Vector3(2.0f));
    for (bool keepWorldPosition : {true, false}) {
        SCOPED_TRACE(keepWorldPosition);
        GameObject* dialog = Utils::showConfirmationDialog("CoreImportAlways/Prefabs/ConfirmationDialogPrefab", keepWorldPosition);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->transform().localPosition(), Vector3(0.0f));
        EXPECT_EQ(dialog->transform().localScale(), Vector3(1.0f));
    }
}

TEST_F(DialogsTest, WithoutARootOrTemplateNothingIsShown) {
    struct Row { const char* what; std::function<void()> prepare; const char* path; };
    const Row rows[] = {
        {"no Canvas", [] {}, "CoreImportAlways/Prefabs/ConfirmationDialogPrefab"},
        {"Canvas without a layout rectangle", [] { GameObject::create("Canvas"); },
         "CoreImportAlways/Prefabs/ConfirmationDialogPrefab"},
        {"unknown template", [this] { makeCanvas(); }, "CoreImportAlways/Prefabs/NoSuchDialog"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Starting from an empty scene stops a Canvas made for an earlier row from serving as the
        // root in a later one.
        World::destroySceneObjects();
        row.prepare();
        // Counted after the row's own setup, so a dialog that was partly built and then left
        // behind would raise the number and fail the row.
        const std::size_t before = World::objectCount();
        EXPECT_EQ(Utils::showConfirmationDialog(row.path), nullptr);
        EXPECT_EQ(World::objectCount(), before);
    }
    World::destroySceneObjects();
    // The variant with a text must also cope with having no dialog to write into.
    EXPECT_EQ(Utils::showConfirmationDialogWithText("lost"), nullptr);
}

TEST_F(DialogsTest, AchievementPopupSoundsShowsTheNameFiresAppearOnceAndLeaves) {
    GameObject& canvas = makeCanvas();
    Utils::showAchievementPopup("First Planet");  // how the profile reports a completed achievement
    ASSERT_EQ(canvas.childCount(), 1u);
    // The popup is not handed back to the caller, so it is picked up as the single child of the
    // Canvas.
    GameObject* popup = canvas.child(0);
    EXPECT_EQ(textOf(popup, "Panel/Message"), "First Planet");
    EXPECT_EQ(textOf(popup, "Panel/Heading"), "Achievement unlocked");
    ASSERT_EQ(fakes.audio->oneShots.size(), 1u);
    EXPECT_EQ(fakes.audio->oneShots[0].second, "upgrade_unlock");
    Animator* animator = popup->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->isTriggerSet("appear"));

    Handle<GameObject> kept = popup;
    runFrames(1);
    EXPECT_FALSE(animator->isTriggerSet("appear"));  // consumed by the popup's animation
    // Seconds become frames at 60 per second, rounded up: a total of 2.51 s would be 150.6 and so
    // 151 frames. After these the popup has to be still there, with its fade ahead; the next wait
    // covers the fade plus two spare frames.
    const int frames = static_cast<int>(std::ceil((PopupAnimation::APPEAR_SECONDS + PopupAnimation::HOLD_SECONDS) * 60.0f));
    runFrames(frames);
    EXPECT_TRUE(kept);
    runFrames(static_cast<int>(std::ceil(PopupAnimation::FADE_SECONDS * 60.0f)) + 2);
    EXPECT_FALSE(kept);
    // The same count as before the frames ran: the sound belongs to showing the popup and is not
    // repeated by its animation.
    EXPECT_EQ(fakes.audio->oneShots.size(), 1u);
}

TEST_F(DialogsTest, TextComponentsTakeTheirDefaultColours) {
    struct Row { const char* what; void (*add)(GameObject&); int red, green, blue; };
    const Row rows[] = {
        {"screens", [](GameObject& o) { o.addComponent<TextManager>(); }, 255, 255, 255},
        {"dialogs", [](GameObject& o) { o.addComponent<TextManagerDialogs>(); }, 255, 255, 255},
        {"dialog buttons", [](GameObject& o) { o.addComponent<TextManagerDialogsButtons>(); }, 0, 15, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject& object = GameObject::create("Label");
        Text& text = object.addComponent<Text>();
        // A half-transparent grey matches none of the expected values, so red, green, blue and
        // alpha must all be written for a row to pass.
        text.color = Color(0.5f, 0.5f, 0.5f, 0.5f);
        row.add(object);
        runFrames(1);
        // Rounding to the nearest whole number absorbs float error: a channel stored as 15 / 255
        // may come back as 14.9999 and still counts as 15.
        EXPECT_EQ(std::lround(text.color.r * 255.0f), row.red);
        EXPECT_EQ(std::lround(text.color.g * 255.0f), row.green);
        EXPECT_EQ(std::lround(text.color.b * 255.0f), row.blue);
        EXPECT_FLOAT_EQ(text.color.a, 1.0f);
    }
}

TEST_F(DialogsTest, ResourcePanelShowsCoinsAndPlanetsAndRefreshes) {
    GameObject& canvas = makeCanvas();
    GameObject& panel = GameObject::create("ResourceDisplayPanel", &canvas);
    GameObject& coinsRow = GameObject::create("Coins", &panel);
    Text& coins = GameObject::create("CoinsAmountText", &coinsRow).addComponent<Text>();
    Text& planets = GameObject::create("EnergyAmountText", &panel).addComponent<Text>();
    panel.addComponent<ResourceDisplayPanelScript>();
    runFrames(1);
    EXPECT_EQ(coins.text, "105");
    EXPECT_EQ(planets.text, "5");

    // Coins go from 105 to 125 and the second statistic from 5 to 6. The coins-only refresh leaves
    // the planets text at 5, and the full update by path then brings it to 6.
    ModuleGameDataManager::addRemovePlayerStatistic("PLAYER_STAT_VIRTUAL_COINS", 20);
    ModuleGameDataManager::addRemovePlayerStatistic("PLAYER_STAT_VIRTUAL_GEMS", 1);
    Utils::updateResourcesPanel();  // coins only
    EXPECT_EQ(coins.text, "125");
    EXPECT_EQ(planets.text, "5");
    ResourceDisplayPanelScript::updatePanelContent("/Canvas/ResourceDisplayPanel");
    EXPECT_EQ(planets.text, "6");

    GameObject::create("Lonely", &canvas).addComponent<ResourceDisplayPanelScript>();
    EXPECT_NO_THROW(runFrames(1));  // a panel without its texts skips them
}

TEST_F(DialogsTest, BackKeyAsksToExitAndTheDialogLeadsOut) {
    GameObject& canvas = makeCanvas();
    BackButtonExit& back = GameObject::create("Screen").addComponent<BackButtonExit>();
    const auto profile = ModuleGameDataManager::profilePath("DefaultGame");
    runFrames(1);
    EXPECT_EQ(canvas.childCount(), 0u);
    Input::pressBackKey();
    runFrames(1);
    // The back press has also left the profile on disk, before the player has answered the exit
    // question.
    EXPECT_TRUE(std::filesystem::exists(profile));
    ASSERT_EQ(canvas.childCount(), 1u);
    // While the question is open the back key closes it: the topmost dialog goes before the screen.
    Input::pressBackKey();
    runFrames(1);
    EXPECT_EQ(canvas.childCount(), 0u);

    // With the question switched off, the key press must add no dialog. The exit dialog is
    // therefore opened directly in the steps that follow.
    back.askFirst = false;
    Input::pressBackKey();
    runFrames(1);
    EXPECT_EQ(canvas.childCount(), 0u);  // nothing remembered, nothing asked

    Utils::showConfirmationDialog(CoreConstants::ConfirmExitGameDialogPrefab);
    click(canvas.child(0), "Frame/StayButton");
    runFrames(1);
    EXPECT_EQ(canvas.childCount(), 0u);
    EXPECT_FALSE(Application::isQuitRequested());
    click(Utils::showConfirmationDialog("CoreImportAlways/Prefabs/ConfirmExitGameDialogPrefab"), "Frame/ExitButton");
    // The request is visible straight after the click, without running a frame.
    EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
}  // namespace orbavel
