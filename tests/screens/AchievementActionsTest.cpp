// Every achievement of the table has a way to complete it in the game, each row naming the action
// a player takes. Only the daily quest and the one counting daily quests have none: nothing in
// this game raises "PLAYER_STAT_PLAYED_GAMES".
#include <filesystem>
#include <functional>
#include <set>

#include "common/CoreConstants.h"
#include "engine/ui/Button.h"
#include "profile/ProfileConfig.h"
#include "scene/ShellLinks.h"
#include "screens/GameSceneTest.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

// Carries out the players' actions on real screens and looks the result up in the profile. The
// helpers act on whatever profile is loaded, so the test has to reset it before each action.
class AchievementActionsTest : public testing::GameSceneTest {
protected:
    static void tapTimes(const char* path, int times) {
        for (int i = 0; i < times; ++i) tap(path);
        runFrames(61);  // the counts come a second after the page or the share sheet opens
    }
    // The count is set before the screen opens, because it decides whether the tutorial covers
    // Main. With 2 logins the buttons are free to tap; with 0 the tutorial is there to be paged
    // through.
    static void openMain(int logins) {
        M::setPlayerStatistics(M::PLAYER_STAT_PLAYER_LOGINS, logins);
        openScreen(CoreConstants::SCENE_MAIN_MENU);
    }
    static void addBodies(int count, float mass = 10.0f) {
        openScreen(CoreConstants::SCENE_GAME);
        // Fetched after the screen has opened, since the camera belongs to that scene.
        const Transform& camera = object("/Main Camera").transform();
        // The bodies stand 100 apart and at rest, and no frame runs between them, so they cannot
        // move or collide while they are being added.
        for (int i = 0; i < count; ++i)
            PlanetsModel::addNewPlanet(mass, {100.0f * static_cast<float>(i), 5000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                       std::nullopt, camera);
    }
    static void shareScreenshots(int count) {
        // Calls the link directly instead of tapping, and runs no frame: the count has to be up to
        // date when the call returns.
        for (int i = 0; i < count; ++i) ShellLinks::shareScreenshot("shot.png");
    }
    static bool completed(std::string_view id) {
        for (const GameAchievement& a : M::getAchievements())
            if (a.Id == id) return a.IsCompleted;
        // An unknown id also counts as not completed, so a mistyped row passes the check before
        // its action and fails the one after it.
        return false;
    }
};

TEST_F(AchievementActionsTest, EachAchievementCompletesThroughItsAction) {
    struct Row { const char* id; const char* action; std::function<void()> act; };
    // Amounts are totals for a new player and do not build on the row above: the row for 25
    // invitations taps all 25. Seven taps on Next lead from page 1 to page 8 of the tutorial.
    const Row rows[] = {
        {"B02", "Rate us on Main", [] { openMain(2); tapTimes("/Canvas/RateButton", 1); }},
        {"C03", "Our page on Main", [] { openMain(2); tapTimes("/Canvas/FacebookPageButton", 1); }},
        {"C50", "Invite friends on Main, 3 times", [] { openMain(2); tapTimes("/Canvas/InviteFriendsButton", 3); }},
        {"C51", "Invite friends on Main, 25 times", [] { openMain(2); tapTimes("/Canvas/InviteFriendsButton", 25); }},
        {"C52", "Invite friends on Main, 100 times", [] { openMain(2); tapTimes("/Canvas/InviteFriendsButton", 100); }},
        {"F06", "the tutorial over Main on a first start, Next to the last page",
         [] { openMain(0); tapTimes("/Canvas/TutorialPopup/Frame/NextButton", 7); }},
        {"M13", "one body added in the simulation", [] { addBodies(1); }},
        {"N14", "10 bodies added", [] { addBodies(10); }},
        {"O15", "50 bodies added", [] { addBodies(50); }},
        {"P16", "250 bodies added", [] { addBodies(250); }},
        {"Q17", "500 bodies added", [] { addBodies(500); }},
        {"R18", "1000 bodies added", [] { addBodies(1000); }},
        {"R29", "a body of black-hole mass added", [] { addBodies(1, PlanetsModel::BLACK_HOLE_MASS); }},
        {"S19", "a screenshot shared", [] { shareScreenshots(1); }},
        {"T20", "10 screenshots shared", [] { shareScreenshots(10); }},
        {"U21", "25 screenshots shared", [] { shareScreenshots(25); }},
        {"V22", "50 screenshots shared", [] { shareScreenshots(50); }},
        {"W23", "100 screenshots shared", [] { shareScreenshots(100); }},
        {"X24", "250 screenshots shared", [] { shareScreenshots(250); }},
    };
    std::set<std::string> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + ": " + row.action);
        // Both copies of the profile have to go before init: the one in memory and the saved one
        // on disk. Progress left over from an earlier row could otherwise complete this one
        // without its action.
        M::gameData.reset();
        std::filesystem::remove(M::profilePath(M::DEFAULT_SAVE_NAME));
        M::init();  // a new player
        ASSERT_FALSE(completed(row.id));
        row.act();
        EXPECT_TRUE(completed(row.id));
        // Reached even when the check above fails, so a failing action is reported once and not
        // again as an achievement without a row.
        covered.insert(row.id);
    }
    std::set<std::string> withoutAction;
    // Works from the game's own table, so an achievement added there without a row here makes the
    // comparison fail. It fails as well if one of the two exceptions gets a row or leaves the
    // table.
    for (const GameAchievement& entry : GameConfigConstants::getAchievements())
        if (!covered.count(entry.Id)) withoutAction.insert(entry.Id);
    EXPECT_EQ(withoutAction, (std::set<std::string>{"A01", "E05"}));
}

}  // namespace
}  // namespace orbavel
