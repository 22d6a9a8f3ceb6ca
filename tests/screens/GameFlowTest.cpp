// Whole visits as a player makes them: splash, main, the simulation and back, the settings dialog.
#include <filesystem>

#include "common/CoreConstants.h"
#include "common/GameConfigConstants.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "screens/GameSceneTest.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

namespace GC = GameConfigConstants;

// Steps shared by the visits below, built from taps and frames on the fixture's fakes. startGame()
// needs the main menu open, launchABody() needs the simulation open, and the settings tests reuse
// both the class and its helpers.
class GameFlow : public testing::GameSceneTest {
protected:
    // Counts the analytics events named "Scene Loaded"; each comparison adds 1 or 0. The caller
    // compares two readings, since the screens opened earlier in the test have logged loads too.
    int sceneLoadedCount() const {
        int count = 0;
        for (const auto& [name, data] : fakes.analytics->events) count += name == "Scene Loaded";
        return count;
    }
    static void startGame() {
        tap("/Canvas/StartButton");
        runFrames(2);
        // A failed ASSERT in a helper only leaves the helper: the test is marked failed but runs
        // on in its caller.
        ASSERT_EQ(Screens::current(), CoreConstants::SCENE_GAME);
    }
    // Add menu, first mass: a tap in empty space places the preview, a drag from it launches it.
    static void launchABody(Vector2 at) {
        // The tap opens the Add menu and the 20 frames give it time to fade in before the screen
        // is touched.
        tap("/Canvas/Menu/AddMenuToggle");
        runFrames(20);
        tapAt(at);
        // The finger comes down exactly where the preview was placed, so the moves that follow
        // drag from the body and not from empty space.
        Input::fingerDown(0, at);
        runFrames(1);
        // Five moves of 12 units, one per frame, carry the finger 60 units to the right. The
        // release below is at the same 60, so lifting adds no movement of its own.
        for (int i = 1; i <= 5; ++i) {
            Input::fingerMove(0, at + Vector2(12.0f * i, 0.0f));
            runFrames(1);
        }
        Input::fingerUp(0, at + Vector2(60.0f, 0.0f));
        runFrames(3);
    }
};

TEST_F(GameFlow, SplashOpensMainAndStartOpensTheSimulation) {
    openScreen(CoreConstants::SCENE_SPLASH_SCREEN);
    // 180 frames are 3 s at 60 frames a second, when the splash screen must still be up. The 8
    // frames after the check are all the time it then has to give way to the main menu.
    runFrames(180);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_SPLASH_SCREEN) << "the splash screen stays at least 3 s";
    runFrames(8);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);
    startGame();
    EXPECT_NE(GameObject::find("/Canvas/Menu/AddMenuToggle"), nullptr);
    EXPECT_FALSE(PlanetsModel::planets.empty());  // the default system
}

TEST_F(GameFlow, ASystemBuiltByTouchIsThereAfterLeavingAndComingBack) {
    openScreen(CoreConstants::SCENE_MAIN_MENU);
    startGame();
    // Taken after the simulation has opened, so the test does not depend on how many bodies the
    // default system has. All later counts are relative to it.
    const std::size_t before = PlanetsModel::planets.size();
    launchABody({900.0f, 250.0f});
    ASSERT_EQ(PlanetsModel::planets.size(), before + 1);
    const int loadsBefore = sceneLoadedCount();

    tap("/Canvas/Menu/MainButton");
    runFrames(2);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);
    // Leaving must log exactly one load. A second event would mean that the main menu was loaded
    // twice.
    EXPECT_EQ(sceneLoadedCount(), loadsBefore + 1);
    // The system has to be kept in two places on leaving: the profile file on disk, and the data
    // in memory with the launched body included.
    EXPECT_TRUE(std::filesystem::exists(ModuleGameDataManager::profilePath(ModuleGameDataManager::DEFAULT_SAVE_NAME)));
    ASSERT_TRUE(ModuleGameDataManager::getGameSpecificData().has_value());
    EXPECT_EQ(ModuleGameDataManager::getGameSpecificData()->PlanetsData.size(), before + 1);

    // The default system alone would give the earlier count, so one body more shows that the
    // stored system was restored.
    startGame();
    EXPECT_EQ(PlanetsModel::planets.size(), before + 1);
}

TEST_F(GameFlow, PausingTheApplicationWritesTheRunningSystemIntoTheProfileFile) {
    openScreen(CoreConstants::SCENE_GAME);
    launchABody({900.0f, 250.0f});
    const std::size_t bodies = PlanetsModel::planets.size();
    World::applicationPause(true);
    // Dropping the profile in memory forces init() to load it again. Without this the check could
    // pass on data that never reached the disk.
    ModuleGameDataManager::gameData.reset();
    ModuleGameDataManager::init();  // read back from the file
    ASSERT_TRUE(ModuleGameDataManager::getGameSpecificData().has_value());
    EXPECT_EQ(ModuleGameDataManager::getGameSpecificData()->PlanetsData.size(), bodies);
}

TEST_F(GameFlow, BackKeyLeavesTheSimulationWhileTheBarShows) {
    openScreen(CoreConstants::SCENE_GAME);
    runFrames(60);
    Input::pressBackKey();
    runFrames(2);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);
}

TEST_F(GameFlow, EveryButtonAlongMainsBottomOpensItsScreenAndBackLeadsToMain) {
    // A null back path marks the rows that end once the screen has opened. The four that lead to
    // the Upgrades screen are of this kind; the shop and the other games screen are also left
    // through their Back button.
    struct Row { const char* button; std::string_view screen; const char* back; };
    const Row rows[] = {
        {"/Canvas/MySystemsButton", CoreConstants::SCENE_UPGRADES, nullptr},
        {"/Canvas/OnlineSystemsButton", CoreConstants::SCENE_UPGRADES, nullptr},
        {"/Canvas/LeaderboardButton", CoreConstants::SCENE_UPGRADES, nullptr},
        {"/Canvas/AchievementsButton", CoreConstants::SCENE_UPGRADES, nullptr},
        {"/Canvas/SkinsButton", CoreConstants::SCENE_SHOP, "/Canvas/BackButton"},
        {"/Canvas/MoreGamesButton", CoreConstants::SCENE_MORE_GAMES, "/Canvas/BackButton"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // Each row starts by opening the main menu itself, because a row without a back path
        // leaves another screen open.
        openScreen(CoreConstants::SCENE_MAIN_MENU);
        tap(row.button);
        runFrames(1);
        EXPECT_EQ(Screens::current(), row.screen);
        if (!row.back) continue;
        tap(row.back);
        runFrames(1);
        EXPECT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);
    }
}

TEST_F(GameFlow, MusicChangesTrackOnlyBetweenMenusAndGame) {
    openScreen(CoreConstants::SCENE_MAIN_MENU);
    startGame();
    tap("/Canvas/Menu/MainButton");
    runFrames(2);
    // If opening the main menu a second time restarted its music, a fourth entry would appear in
    // the list compared below.
    openScreen(CoreConstants::SCENE_MAIN_MENU);  // main again: the menu track plays on
    std::vector<std::string> tracks;
    for (const auto& [channel, clip] : fakes.audio->plays) {
        // The fake records every clip played, so only the names starting with "background" are
        // kept; other sounds would otherwise break the expected order.
        if (clip.starts_with("background")) tracks.push_back(clip);
    }
    const std::vector<std::string> expected{"background_menus", "background_in_game", "background_menus"};
    EXPECT_EQ(tracks, expected);
}

class SettingsDialog : public GameFlow {
protected:
    // Opens the main menu, copies the settings, then opens the dialog. The copy comes between the
    // two so that anything written while the menu opens is part of it, and only writes made by the
    // dialog show up as a difference.
    void SetUp() override {
        GameFlow::SetUp();
        openScreen(CoreConstants::SCENE_MAIN_MENU);
        stored = ModuleGameDataManager::gameData->userData;
        tap("/Canvas/SettingsButton");
        runFrames(1);
    }
    // A setting that is absent reads as an empty text, so an expectation on it fails with a
    // readable message instead of an exception.
    static std::string setting(std::string_view key) { return ModuleGameDataManager::getUserDataValue(key).value_or(""); }
    Dictionary<std::string> stored;
};

TEST_F(SettingsDialog, OpeningShowsTheSettingsAndWritesNothing) {
    ASSERT_NE(GameObject::find("/Canvas/SettingsDialog"), nullptr);
    // Compares the whole dictionary, so filling the sliders and toggles with their stored values
    // must not write those values back.
    EXPECT_EQ(ModuleGameDataManager::gameData->userData, stored);
    EXPECT_FLOAT_EQ(control<Slider>("/Canvas/SettingsDialog/Panel/TouchSensitivitySlider").value(), 2.5f);
    EXPECT_FLOAT_EQ(control<Slider>("/Canvas/SettingsDialog/Panel/AsteroidsBeltSizeSlider").minValue(), 10.0f);
    EXPECT_TRUE(control<Toggle>("/Canvas/SettingsDialog/Panel/GravityEngineRealisticToggle").isOn());
}

TEST_F(SettingsDialog, MusicVolumeIsStoredAsTextAndHeardAtOnce) {
    control<Slider>("/Canvas/SettingsDialog/Panel/BackgroundMusicVolumeSlider").setValue(0.5f);
    EXPECT_EQ(setting(ModuleGameDataManager::USER_DATA_BACKGROUND_MUSIC_VOLUME_ID), "0.5");
    bool heard = false;
    // The channel that carries the music is not fixed here: one channel with both the menu track
    // and the new volume is enough. The value 0.5 is exact in binary, so comparing with == is
    // sound.
    for (const auto& [channel, state] : fakes.audio->channels) heard |= state.clip == "background_menus" && state.volume == 0.5f;
    EXPECT_TRUE(heard);
}

TEST_F(SettingsDialog, TheLegacyEngineDiscardsTheStoredSystemAndTheNextVisitUsesIt) {
    // Puts a stored system in place, so that the toggle has something to discard. The visit at the
    // end must then find bodies although nothing is stored, and run them without the realistic
    // engine.
    ModuleGameDataManager::setGameSpecificData(SaveGameData{});
    tap("/Canvas/SettingsDialog/Panel/GravityEngineNiceToggle");
    EXPECT_EQ(setting(GC::USER_DATA_USE_REALISTIC_ENGINE_ID), "false");
    EXPECT_FALSE(ModuleGameDataManager::getGameSpecificData().has_value());
    tap("/Canvas/SettingsDialog/Panel/CloseButton");
    startGame();
    EXPECT_FALSE(PlanetsModel::IsRealisticEngineUsed);
    EXPECT_FALSE(PlanetsModel::planets.empty());
}

TEST_F(SettingsDialog, TogglesWriteCapitalisedTextAndClosingSavesTheProfile) {
    tap("/Canvas/SettingsDialog/Panel/CometTrailsToggle");
    // The comparison is case-sensitive: this toggle stores "False", while the engine choice in the
    // test above stores "false".
    EXPECT_EQ(setting(GC::USER_DATA_COMET_LIKE_SHORT_TRAILS_ID), "False");
    const auto profile = ModuleGameDataManager::profilePath(ModuleGameDataManager::DEFAULT_SAVE_NAME);
    // Removes any earlier copy, so that the file found after closing must have been written by the
    // close. Removing a file that does not exist is no error here.
    std::filesystem::remove(profile);
    tap("/Canvas/SettingsDialog/Panel/CloseButton");
    EXPECT_EQ(GameObject::find("/Canvas/SettingsDialog"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(profile));
}

}  // namespace
}  // namespace orbavel
