// The simulation screen driven by taps on its own controls.
#include <filesystem>

#include "common/GameConfigConstants.h"
#include "engine/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPointer.h"
#include "scene/CameraTouchManager.h"
#include "scene/MenuManager.h"
#include "scene/ToastTexts.h"
#include "screens/GameSceneTest.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"
#include "scene/SinglePlanetOptionsInit.h"
#include "scene/SinglePlanetOptionsSkinsInit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace orbavel {
namespace {

namespace GC = GameConfigConstants;
constexpr std::string_view MENU = "/Canvas/Menu/";

// Builds the full path of a control below the menu bar, such as "/Canvas/Menu/SaveButton" from
// "SaveButton". Both parts become strings first because string views cannot be joined with +.
std::string at(std::string_view name) { return std::string(MENU) + std::string(name); }

// Opens the simulation before every test and drives it by taps. A test that depends on a setting
// read at opening stores the setting and then opens the screen again, since the first opening has
// already happened.
class GameSceneMenus : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        openScreen("GameScene");
    }
    // The save dialog must be open already. The tap gives the field the focus, the typed text goes
    // to the focused field, and one frame lets it settle.
    static void typeSaveName(std::string_view text) {
        tap(at("SaveGamePanel/SaveGameNameInputField"));
        UiPointer::typeText(text);
        runFrames(1);
    }
    static InputField& nameField() { return control<InputField>(at("SaveGamePanel/SaveGameNameInputField")); }
};

TEST_F(GameSceneMenus, MenuTogglesSelectOneMenuAtATime) {
    tap(at("RemoveMenuToggle"));
    EXPECT_EQ(MenuManager::ActiveMenu, Menu::Remove);
    tap(at("AddMenuToggle"));
    EXPECT_EQ(MenuManager::ActiveMenu, Menu::Add);
    // Choosing Add must also switch the Remove toggle off, not just change the active menu.
    // Tapping the toggle that is already on then closes its menu and leaves none active.
    EXPECT_FALSE(control<Toggle>(at("RemoveMenuToggle")).isOn());
    tap(at("AddMenuToggle"));
    EXPECT_EQ(MenuManager::ActiveMenu, Menu::None);
}

TEST_F(GameSceneMenus, HelpSwitchShowsOnlyTheActiveMenusOverlays) {
    tap(at("RemoveMenuToggle"));
    Toggle& help = control<Toggle>(at("HelpToggle"));
    if (help.isOn()) tap(at("HelpToggle"));  // a first start shows help by itself
    // With help off, even the active menu's overlay has scale 0. Once help is on, the Remove
    // overlay goes to 1 while the Add overlay stays at 0, so both the switch and the active menu
    // decide what shows.
    EXPECT_EQ(object(at("HELP_REMOVE")).transform().localScale(), Vector3(0.0f));
    tap(at("HelpToggle"));
    EXPECT_EQ(object(at("HELP_REMOVE")).transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(object(at("HELP_ADD")).transform().localScale(), Vector3(0.0f));
    tap(at("HelpToggle"));
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue(ModuleGameDataManager::USER_DATA_SHOW_TUTORIAL_ID), "false");
}

TEST_F(GameSceneMenus, OpeningAMenuShowsItsPanelAndStartsWithTheFirstMass) {
    // Holds before any menu has been opened: the index starts at 1, and tapping the Planet4 entry
    // below moves it to 4.
    EXPECT_EQ(MenuManager::planetToAddIndex, 1);
    tap(at("AddMenuToggle"));
    runFrames(20);  // 0.2 s fade and a little
    GameObject* panel = GameObject::find(at("AddMenu"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->getComponent<CanvasGroup>()->alpha, 1.0f);
    tap(at("AddMenu/AsteroidsBeltToggle"));
    EXPECT_TRUE(MenuManager::isAddingAsteroidsCloudEnabled());
    tap(at("AddMenu/Planet4"));
    EXPECT_EQ(MenuManager::planetToAddIndex, 4);
}

TEST_F(GameSceneMenus, EnteringAddAgainShowsItsHelpTextAgain) {
    tap(at("AddMenuToggle"));
    runFrames(20);
    tapAt({800.0f, 250.0f});  // the preview, with its help text
    runFrames(5);
    tap(at("RotateMenuToggle"));
    // Clears both the waiting toast and the text on screen. The first visit to Add posted the same
    // words, and a leftover would satisfy the check without Add having posted them again.
    ToastMessagesManager::textToDisplay.reset();
    control<Text>("/Canvas/ToastText").text.clear();
    tap(at("AddMenuToggle"));
    EXPECT_EQ(pendingToast(), GC::PLANET_CREATE_SIZE_TEXT);
}

TEST_F(GameSceneMenus, ABlankSaveNameIsRefused) {
    tap(at("SaveButton"));
    // Three spaces, not an empty text: a name made of blanks has to be refused as well, with the
    // dialog left open for another try.
    typeSaveName("   ");
    tap(at("SaveGamePanel/SaveSystemButton"));
    EXPECT_EQ(pendingToast(), "enter save name");
    EXPECT_TRUE(object(at("SaveGamePanel")).activeSelf());
    // Passes if the folder is empty or, when it holds other files, if none is named after the
    // three blanks.
    EXPECT_TRUE(std::filesystem::is_empty(DataFolder::path()) ||
                !std::filesystem::exists(DataFolder::path() / "   .ssi"));
}

TEST_F(GameSceneMenus, SavingWritesTheFilteredNameThenItsPicture) {
    tap(at("SaveButton"));
    typeSaveName("Twin #Suns!");
    // The filter drops "#" and "!" but keeps the space, so 11 typed characters become 9. The file
    // names below use the filtered text.
    EXPECT_EQ(nameField().text(), "Twin Suns");
    tap(at("SaveGamePanel/SaveSystemButton"));
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Twin Suns.ssi"));
    EXPECT_EQ(GameObject::find(at("SaveGamePanel")), nullptr);  // closed
    // The picture is checked only after three more frames, while the system file has to exist
    // before them. By then the canvas must be enabled again, and nothing may have been sent to the
    // share sheet.
    runFrames(3);
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Twin Suns.png"));
    EXPECT_EQ(pendingToast(), "system saved");
    EXPECT_TRUE(object("/Canvas").getComponent<Canvas>()->isEnabled());
    EXPECT_TRUE(fakes.shareSheet->requests.empty());
}

TEST_F(GameSceneMenus, SaveDialogOffersTheLoadedSystemsNameOnlyInAnEmptyField) {
    SaveGameData loaded;
    // Only the name is filled in, as that is all the dialog takes from the loaded system in this
    // test.
    loaded.SaveName = "Binary";
    ModuleGameDataManager::setGameSpecificData(loaded);
    tap(at("SaveButton"));
    InputField& field = nameField();
    EXPECT_EQ(field.text(), "Binary");
    tap(at("SaveGamePanel/CancelButton"));
    // The same field object is used after Cancel, since closing only hides the dialog. Its text
    // therefore survives, and reopening must not replace "Mine" with "Binary".
    field.setText("Mine");
    tap(at("SaveButton"));
    EXPECT_EQ(field.text(), "Mine");
}

TEST_F(GameSceneMenus, ScreenshotHidesTheInterfaceForOneFrameAndShares) {
    tap(at("ScreenshotButton"));
    // The three frames cover taking the picture and showing the interface again. Unlike saving a
    // system, this ends in one share request with an image, which also counts as 1 in the sharing
    // statistic.
    runFrames(3);
    ASSERT_EQ(fakes.shareSheet->requests.size(), 1u);
    EXPECT_TRUE(fakes.shareSheet->requests[0].image.has_value());
    EXPECT_EQ(pendingToast(), "screenshot saved");
    EXPECT_TRUE(object("/Canvas").getComponent<Canvas>()->isEnabled());
    EXPECT_EQ(ModuleGameDataManager::getPlayerStatisticIfAvailable(ModuleGameDataManager::PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA), 1);
}

TEST_F(GameSceneMenus, PauseToggleWritesTheSettingAndToasts) {
    tap(at("PauseButtonToggle"));
    EXPECT_TRUE(PlanetsModel::IsPaused);
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue(GC::USER_DATA_PAUSE_ID), "True");
    EXPECT_EQ(pendingToast(), "pause");
    tap(at("PauseButtonToggle"));
    EXPECT_FALSE(PlanetsModel::IsPaused);
    EXPECT_EQ(pendingToast(), "resume");
}

TEST_F(GameSceneMenus, RestoredControlsPostNothingAndKeepTheSimulationRunning) {
    // Both settings are stored before the screen opens again, as the toggles take their state from
    // them. The pause toggle comes back on, yet the simulation must run: the restored state is
    // shown and not acted upon.
    ModuleGameDataManager::setUserDataValue(GC::USER_DATA_PAUSE_ID, "True");
    ModuleGameDataManager::setUserDataValue(GC::USER_DATA_PLANETS_ADD_IN_2D_ID, "false");
    // Empties the waiting toast, so that any text found at the end was posted by a toggle being
    // restored.
    ToastMessagesManager::textToDisplay.reset();
    openScreen("GameScene");
    EXPECT_TRUE(control<Toggle>(at("PauseButtonToggle")).isOn());
    EXPECT_TRUE(control<Toggle>(at("Camera3DToggle")).isOn());
    EXPECT_FALSE(PlanetsModel::IsPaused);
    EXPECT_EQ(pendingToast(), "");
}

TEST_F(GameSceneMenus, ViewSwitchesShowTheFreeViewTheCameraStartsIn) {
    // The stored choice asks for the 2D view, but the camera starts in the free view and the
    // toggles must show that. The setting itself stays "true" and is the same after the tap on the
    // 2D toggle.
    ModuleGameDataManager::setUserDataValue(GC::USER_DATA_PLANETS_ADD_IN_2D_ID, "true");
    openScreen("GameScene");
    EXPECT_TRUE(control<Toggle>(at("Camera3DToggle")).isOn());
    EXPECT_FALSE(control<Toggle>(at("Camera2DToggle")).isOn());
    const Vector3 before = object("/Main Camera").transform().position();
    tap(at("Camera2DToggle"));
    // Two seconds at 60 frames a second for the flight. Only a changed position is checked, not
    // where the camera ends up.
    runFrames(120);
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue(GC::USER_DATA_PLANETS_ADD_IN_2D_ID), "true");
    EXPECT_NE(object("/Main Camera").transform().position(), before);  // the first tap flies to the top view
}

TEST_F(GameSceneMenus, OrbitChoiceStoresOnlyTheSelectedWord) {
    tap(at("AddMenuToggle"));
    runFrames(20);
    tap(at("AddMenu/AddOrbitClosestToggle"));
    // The stored word must belong to the toggle just switched on. A toggle going off in the same
    // tap must not write its own word over it.
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue(GC::USER_DATA_PLANETS_ORBIT_MODE_ID), GC::USER_DATA_PLANETS_ORBIT_CLOSEST);
    EXPECT_FALSE(control<Toggle>(at("AddMenu/AddOrbitNoneToggle")).isOn());
}

TEST_F(GameSceneMenus, BarFadesAfterTheDelayAndATouchBringsItBack) {
    ModuleGameDataManager::setUserDataValue(GC::USER_DATA_MENU_FADE_OUT_DELAY_ID, "8");
    openScreen("GameScene");
    // Fetched after the screen has been opened again, so that it is the bar of the new scene and
    // not the one from SetUp.
    CanvasGroup& bar = control<CanvasGroup>("/Canvas/Menu");
    // With a delay of 8 s, the bar is still full at 7 s, partly faded at 9 s and gone at 12 s. The
    // end checks use "at most 0" and "at least 1", so a last step past the limit is accepted.
    runFrames(60 * 7);
    EXPECT_FLOAT_EQ(bar.alpha, 1.0f);
    runFrames(60 * 2);
    EXPECT_LT(bar.alpha, 1.0f);
    runFrames(60 * 3);
    EXPECT_LE(bar.alpha, 0.0f);
    EXPECT_FALSE(bar.interactable);
    // The tap lands in the middle of the screen, away from the faded bar, which takes no input
    // itself at this point. One second later it must be full and usable again.
    tapAt({640.0f, 400.0f});
    runFrames(60);
    EXPECT_GE(bar.alpha, 1.0f);
    EXPECT_TRUE(bar.interactable);
}

// Tests of the dialog for a single body. They switch the option on by its toggle, then call
// showOptionsForPlanet() directly instead of tapping a body, so no camera position or hit test is
// involved.
class OptionsDialog : public GameSceneMenus {
protected:
    // Adds a resting body to the running system. The 5.0 is its trail time, which the slider test
    // reads back from the body it must not change.
    static Planet* body(float mass, Vector3 at) {
        return PlanetsModel::initPlanet(
            PlanetsModel::makePlanetData(mass, at, Vector3(0.0f), Vector3(0.0f), 5.0f, true, "PLANET_2"), false);
    }
    static void switchOptionsOn() {
        tap(at("OptionsMenuToggle"));
        runFrames(20);
        tap(at("OptionsMenu/SinglePlanetOptionsToggle"));
    }
};

TEST_F(OptionsDialog, SwitchingOnWithoutALastBodyOnlyToasts) {
    switchOptionsOn();
    EXPECT_EQ(pendingToast(), "select planet via tap for extra options");
    EXPECT_EQ(GameObject::find(at("SinglePlanetOptionsDialog")), nullptr);
}

TEST_F(OptionsDialog, TheMenuStaysWhileTheDialogIsOpen) {
    // The same 12 s wait is used twice: with the dialog open the bar stays full, and after closing
    // it the bar fades out. Only the dialog can explain the difference.
    switchOptionsOn();
    MenuManager::showOptionsForPlanet(*body(100.0f, {0.0f, 0.0f, 0.0f}));
    runFrames(60 * 12);
    EXPECT_FLOAT_EQ(control<CanvasGroup>("/Canvas/Menu").alpha, 1.0f);
    tap(at("SinglePlanetOptionsDialog/CloseButton"));
    runFrames(60 * 12);
    EXPECT_LE(control<CanvasGroup>("/Canvas/Menu").alpha, 0.0f);
}

TEST_F(OptionsDialog, ReopeningRebindsTheSliderToTheNewBodyOnly) {
    switchOptionsOn();
    Planet* a = body(100.0f, {0.0f, 0.0f, 0.0f});
    Planet* b = body(100.0f, {3000.0f, 0.0f, 0.0f});
    MenuManager::showOptionsForPlanet(*a);
    // The second call comes without closing the dialog first. A slider still bound to the first
    // body would change both, so after moving it to 16 the first body must keep its trail time of
    // 5.
    MenuManager::showOptionsForPlanet(*b);
    Slider& trail = control<Slider>(at("SinglePlanetOptionsDialog/TrailSizeSlider"));
    EXPECT_FLOAT_EQ(trail.maxValue(), 16.0f);
    trail.setValue(16.0f);
    EXPECT_FLOAT_EQ(b->Data.TrailTime, 16.0f);
    EXPECT_FLOAT_EQ(a->Data.TrailTime, 5.0f);
}

TEST_F(OptionsDialog, ChoosingASkinChangesTheBodyAndTheFollowButtonFollowsIt) {
    switchOptionsOn();
    Planet* a = body(100.0f, {0.0f, 0.0f, 0.0f});
    MenuManager::showOptionsForPlanet(*a);
    runFrames(1);
    tap(at("SinglePlanetOptionsDialog/ChangePlanetTypeButton"));
    runFrames(1);
    // Calling front() on an empty list is undefined, so the test has to stop here if no skins are
    // loaded.
    ASSERT_FALSE(PlanetsMaterials::allSkins.empty());
    const std::string skin = PlanetsMaterials::allSkins.front();
    // Bodies of the starting system lie behind the dialog: its taps must not pick them.
    tap(std::string(SinglePlanetOptionsSkinsInit::itemsHierarchyPath) + skin);
    EXPECT_EQ(a->Data.MaterialId, skin);
    // Choosing a skin must close the list of skins, while the options dialog stays open for the
    // Follow button. Following the body then switches the options toggle off.
    EXPECT_EQ(GameObject::find(SinglePlanetOptionsInit::PLANETS_SKINS_DIALOG_PATH), nullptr);
    tap(at("SinglePlanetOptionsDialog/FollowPlanetButton"));
    EXPECT_EQ(CameraTouchManager::planetToFollow.get(), a);
    EXPECT_FALSE(control<Toggle>(at("OptionsMenu/SinglePlanetOptionsToggle")).isOn());
}

TEST_F(OptionsDialog, ASkinChosenAfterTheBodyMergedAwayOnlyChangesThePicture) {
    switchOptionsOn();
    Planet* a = body(100.0f, {0.0f, 0.0f, 0.0f});
    MenuManager::showOptionsForPlanet(*a);
    auto& dialog = control<SinglePlanetOptionsInit>(at("SinglePlanetOptionsDialog"));
    // The dialog is still open on this body. The frame after the call lets the removal finish, and
    // from then on the pointer must not be used.
    a->gameObject().destroy();
    runFrames(1);
    const std::string skin = PlanetsMaterials::allSkins.back();
    // Called directly instead of through the list of skins. With the body gone it has to update
    // the dialog's picture without reaching for the body.
    dialog.usePlanetSkin(skin);
    const Image& picture = control<Image>(at("SinglePlanetOptionsDialog/ChangePlanetTypeImage"));
    ASSERT_NE(picture.sprite, nullptr);
    EXPECT_EQ(picture.sprite->id, PlanetsMaterials::getSkinSpriteForId(skin));
}

}  // namespace
}  // namespace orbavel
