/*
 * Runs the start-up sequence frame by frame with a fake sign-in service, and checks the order of
 * its modules, how failures and delays are handled and what state a run leaves. The splash screen
 * override creates a Loader, which waits, starts its modules one after another and finally opens a
 * screen. Tests follow this through two records: built for the screens and log for the steps. The
 * second fixture calls the online check directly and plays the part of the polling loader itself.
 */
#include "shell/Loader.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "profile/ModuleItemsCatalog.h"
#include "shell/ModuleCheckIfOnline.h"
#include "shell/Navigation.h"
#include "shell/ShellResources.h"
#include "shell/ShellTest.h"
#include "support/FakeGameServices.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

class LoaderTest : public testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto services = std::make_unique<testing::FakeGameServices>();
        // Ownership passes to the installed services on the next line; this plain pointer stays
        // behind so that tests can change the fake's answers.
        gameServices = services.get();
        GameServices::install(std::move(services));
        // The splash screen as the game builds it, as far as the sequence goes.
        Screens::override(std::string(CoreConstants::SCENE_SPLASH_SCREEN), [this] {
            built.emplace_back(CoreConstants::SCENE_SPLASH_SCREEN);
            GameObject::create("Loader").addComponent<Loader>();
        });
    }
    void startSplash() {
        Screens::loadNow(CoreConstants::SCENE_SPLASH_SCREEN);
        // Cleared after loading, so the splash screen's own entry is gone and an empty list means
        // that no further screen has been built.
        built.clear();
        log.clear();
    }
    // Runs frames until "Main" is built (at most `limit`); the frames it took.
    int framesUntilMain(int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            runFrames(1);
            // The emptiness test must come first, since back() on an empty vector is undefined.
            // Frames count from 1, and -1 means that the limit ran out.
            if (!built.empty() && built.back() == CoreConstants::SCENE_MAIN_MENU) return frame;
        }
        return -1;
    }
    // The sequence's own lines, without the time stamps and the profile's and sync's lines.
    std::vector<std::string> sequenceLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log) {
            // Cuts at the first ": ", which ends the time stamp; later ones, as in "LOADER: ",
            // stay in the text.
            const std::string text = line.substr(line.find(": ") + 2);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The profile's lines also begin with "MODULE " and need their own exclusion.
            if (text.rfind("LOADER: ", 0) == 0 ||
                (text.rfind("MODULE ", 0) == 0 && text.rfind("MODULE GAME DATA MANAGER", 0) != 0))
                lines.push_back(text);
        }
        return lines;
    }
    testing::FakeGameServices* gameServices = nullptr;
};

TEST_F(LoaderTest, RunsTheSixModulesInOrderAndOpensMainAfterTheMinimumDelay) {
    startSplash();
    // 3 s less 180 float steps of 1/60 s is still a hair above 0, so 181 frames wait; then one
    // frame starts each of the six modules and one more sees the last succeed and opens Main.
    EXPECT_EQ(framesUntilMain(), 188);
    EXPECT_GE(Time::time(), Loader::LOADING_SCREEN_MIN_DELAY);
    // Index 1 logs its start but no success, and index 4 logs nothing of its own, so those gaps
    // are part of the expected order.
    const std::vector<std::string> expected = {
        "LOADER: loading module index 0",
        "MODULE CHECK IF ONLINE: init / re-display",
        "MODULE CHECK IF ONLINE: success",
        "LOADER: loading module index 1",
        "MODULE INIT GPGS: init",
        "LOADER: loading module index 2",
        "MODULE AUTO LOGIN: init",
        "MODULE AUTO LOGIN: success",
        "LOADER: loading module index 3",
        "MODULE ITEMS CATALOG: init",
        "MODULE ITEMS CATALOG: success",
        "LOADER: loading module index 4",
        "LOADER: loading module index 5",
        "MODULE POST INIT: init",
        "MODULE POST INIT: success",
        "LOADER: all modules loaded, navigating to main scene",
    };
    EXPECT_EQ(sequenceLines(), expected);
    EXPECT_EQ(ModuleItemsCatalog::allItems.size(), 15u);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_PLAYER_LOGINS), 1);
    EXPECT_EQ(sceneLoadedEvents(), std::vector<std::string>{"Main"});
    // Landscape either way round, never portrait.
    ASSERT_EQ(fakes.orientation->requests.size(), 1u);
    EXPECT_EQ(fakes.orientation->requests[0], (AllowedOrientations{false, false, true, true}));
}

TEST_F(LoaderTest, AFailedOrThrowingSignInOnlyLeadsToTheNextModule) {
    // In the second row the answer is true but the request throws, so the exception has to win
    // over the answer.
    struct Row { const char* what; bool answer; bool throws; const char* line; };
    const Row rows[] = {
        {"refused", false, false, "MODULE AUTO LOGIN: failed"},
        {"request failed", true, true, "MODULE AUTO LOGIN: error occured: sign-in service unavailable"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gameServices->answer = row.answer;
        gameServices->throwOnSignIn = row.throws;
        startSplash();
        ASSERT_GT(framesUntilMain(), 0);
        const std::vector<std::string> lines = sequenceLines();
        const auto failed = std::find(lines.begin(), lines.end(), row.line);
        ASSERT_NE(failed, lines.end());
        // Guarantees that the two lines after the failure exist before they are read by offset.
        // Sign-in is index 2, so the sequence must go on with index 3.
        ASSERT_GE(lines.end() - failed, 3);
        EXPECT_EQ(failed[1], "LOADER: error occured, no error fallback scene, loading next module");
        EXPECT_EQ(failed[2], "LOADER: loading module index 3");
    }
    // One login per row: a run whose sign-in failed still counts as complete.
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_PLAYER_LOGINS), 2);
}

TEST_F(LoaderTest, TheSplashScreenWaitsForASignInThatHasNotAnswered) {
    gameServices->deferred = true;
    startSplash();
    // 600 frames are far more than the 188 of an undisturbed run, so the missing answer is what
    // holds the sequence back.
    EXPECT_EQ(framesUntilMain(600), -1);
    EXPECT_EQ(sequenceLines().back(), "MODULE AUTO LOGIN: init");
    gameServices->answerPendingSignIns();
    // Frame 1 sees the answer and starts index 3, frames 2 and 3 start indexes 4 and 5, and frame
    // 4 opens Main.
    EXPECT_EQ(framesUntilMain(), 4);  // the answer is seen at the next poll, then three modules
}

// A module in error that names a fallback screen opens it; the remaining modules never start.
TEST_F(LoaderTest, AModuleInErrorWithAFallbackOpensThatScreen) {
    struct Failing : FlaggedModule {
        void init(Loader&) override { inError = true; }
        std::optional<std::string> getNextSceneWhenInError() override { return "GameScene"; }
    };
    startSplash();
    Loader* loader = GameObject::find("/Loader")->getComponent<Loader>();
    // Inserted before any frame has run, so the loader meets it as index 1, right after the online
    // check.
    loader->modules.insert(loader->modules.begin() + 1, std::make_unique<Failing>());
    // About 184 frames are needed: 181 of waiting, one for each of two modules and one that sees
    // the error. The loop stops at whichever screen comes first, because Main is not expected.
    for (int frame = 0; frame < 200 && built.empty(); ++frame) runFrames(1);
    EXPECT_EQ(built, std::vector<std::string>{"GameScene"});
    EXPECT_EQ(sequenceLines().back(), "LOADER: error occured, loading error fallback scene: GameScene");
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_PLAYER_LOGINS), 0);
}

TEST_F(LoaderTest, EachCompleteRunCountsOneLoginAndSwitchingPlayerRunsItAgain) {
    startSplash();
    ASSERT_GT(framesUntilMain(), 0);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_PLAYER_LOGINS), 1);
    // built still ends with Main from the first run. The splash screen must add its entry within
    // the next frame, or framesUntilMain would return at once.
    Navigation::navigateToSplashScreen();
    ASSERT_GT(framesUntilMain(), 0);
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_PLAYER_LOGINS), 2);
    EXPECT_EQ(ModuleItemsCatalog::allItems.size(), 15u) << "the catalogue is emptied and filled again";
}

TEST_F(LoaderTest, TheScreenSleepModeFollowsTheKeepScreenOnSetting) {
    for (const char* setting : {"false", "true"}) {
        SCOPED_TRACE(setting);
        M::setUserDataValue(M::USER_DATA_KEEP_SCREEN_ON_ID, setting);
        startSplash();
        ASSERT_GT(framesUntilMain(), 0);
        // Tells "never requested" from a request for false. In the second round the fake still
        // holds false from the first, so true proves that it was set again.
        ASSERT_TRUE(fakes.screenSleep->keepAwake.has_value());
        EXPECT_EQ(*fakes.screenSleep->keepAwake, std::string(setting) == "true");
    }
}

class ModuleCheckIfOnlineTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        shell::registerDialogs();
        GameObject& root = GameObject::create("Canvas");
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>();
        // Serves as the argument for init. It is still in its minimum wait during the few frames
        // these tests run, so it starts no modules of its own.
        loader = &GameObject::create("Loader").addComponent<Loader>();
    }
    // Counts openings from the log, so dialogs that have since been closed are included.
    int dialogsShown() const {
        int count = 0;
        for (const std::string& line : sequenceLines())
            count += line == "MODULE CHECK IF ONLINE: device offline, displaying online required dialog";
        return count;
    }
    static void pressOk() {
        GameObject* dialog = ModuleCheckIfOnline::dialog.get();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild("Frame/OkButton")->getComponent<Button>()->onClick.invoke();
        runFrames(1);  // the dialog goes at the end of the frame
    }
    Loader* loader = nullptr;
};

TEST_F(ModuleCheckIfOnlineTest, OfflineTheDialogComesBackUntilTheDeviceIsOnline) {
    fakes.reachability->reachable = false;
    ModuleCheckIfOnline module;
    module.onlineOnlyGame = true;
    module.init(*loader);
    EXPECT_EQ(dialogsShown(), 1);
    EXPECT_FALSE(module.isSuccessful());
    // Polling has a side effect, as it can open the dialog again; asking twice checks that it does
    // not while one is showing.
    EXPECT_FALSE(module.isSuccessful());
    EXPECT_EQ(dialogsShown(), 1) << "no second dialog while the first is shown";

    pressOk();
    // The dialog is gone and the device is still offline, so this poll opens the second one.
    EXPECT_FALSE(module.isSuccessful());
    EXPECT_EQ(dialogsShown(), 2);

    fakes.reachability->reachable = true;
    EXPECT_FALSE(module.isSuccessful()) << "waits for the dialog to be dismissed";
    pressOk();
    EXPECT_TRUE(module.isSuccessful());
    EXPECT_FALSE(module.isInError());
    EXPECT_EQ(dialogsShown(), 2);
}

TEST_F(ModuleCheckIfOnlineTest, AGameThatDoesNotNeedTheInternetStartsOffline) {
    fakes.reachability->reachable = false;
    ModuleCheckIfOnline module;
    // onlineOnlyGame keeps its default here, so being offline neither blocks the module nor shows
    // a dialog.
    module.init(*loader);
    EXPECT_TRUE(module.isSuccessful());
    EXPECT_EQ(dialogsShown(), 0);
}

}  // namespace
}  // namespace orbavel
