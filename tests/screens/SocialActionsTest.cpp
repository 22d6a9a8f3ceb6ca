// Rating, the maker's page, invitations and the maker's other games, as a player meets them on
// the main screen and on "MoreGames"; each counts in a statistic that feeds the achievements.
#include "common/CoreConstants.h"
#include "engine/ui/Button.h"
#include "screens/GameSceneTest.h"
#include "shell/NavigationMB.h"
#include "shell/PopulateMoreGames.h"
#include "shell/ShareConfig.h"
#include "shell/SocialConfig.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;
// Drives the main screen and the list of other games with fake links, packages, share sheet and
// reachability, and reads the results from the player statistics. A test first sets the starts,
// the rating or the fakes, then opens the screen, because the dialogs and list entries are
// expected right after opening. Opening a page or the share sheet happens at once, while its
// statistic follows about a second later, so the tests run frames on both sides of that delay.
// Without a connection nothing opens, nothing is counted and a dialog appears instead.
constexpr const char* RATE_DIALOG = "/Canvas/ConfirmRateGameDialog";
constexpr const char* NOT_ONLINE_DIALOG = "/Canvas/ConfirmationDialog";

class SocialActionsTest : public testing::GameSceneTest {
protected:
    // The number of starts is written first, since the main screen settles whether to ask for a
    // rating when it opens.
    static void openMainAfterStarts(int logins) {
        M::setPlayerStatistics(M::PLAYER_STAT_PLAYER_LOGINS, logins);
        openScreen(CoreConstants::SCENE_MAIN_MENU);
    }
    // A missing object gives null here, so absence is an ordinary answer that a test can expect.
    static bool shown(const char* path) { return GameObject::find(path) != nullptr; }
    static NavigationMB& mainNavigation() { return control<NavigationMB>("/Canvas"); }
    // The tests rely on a statistic that nothing has counted yet reading as 0.
    static std::int32_t stat(std::string_view id) { return M::getPlayerStatisticIfAvailable(id); }
};

TEST_F(SocialActionsTest, TheRatingRequestIsDueFromTheFifthStartUntilRatedOrDeclined) {
    struct Row { int logins; int rated; bool shown; };
    // The rated value is 0 while unanswered, 1 once rated and -1 once declined. Starts 4 and 5 lie
    // on either side of the threshold, 12 shows that the request is not tied to the fifth start
    // alone, and the last two rows have enough starts but are silenced by the rated value.
    const Row rows[] = {{4, 0, false}, {5, 0, true}, {12, 0, true}, {5, 1, false}, {5, -1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.logins << " starts, rated " << row.rated);
        M::setPlayerStatistics(M::PLAYER_STAT_GAME_RATED, row.rated);
        openMainAfterStarts(row.logins);
        EXPECT_EQ(shown(RATE_DIALOG), row.shown);
        if (row.shown) {
            EXPECT_EQ(control<Text>(std::string(RATE_DIALOG) + "/Frame/Text").text,
                      "If you like this app, please support it by rating 5 stars");
        }
    }
}

TEST_F(SocialActionsTest, NeverStoresMinusOneSavesAndTheRequestNeverComesBack) {
    openMainAfterStarts(5);
    tap(std::string(RATE_DIALOG) + "/Frame/NeverButton");
    EXPECT_EQ(stat(M::PLAYER_STAT_GAME_RATED), -1);
    EXPECT_FALSE(shown(RATE_DIALOG));
    // Drops the data held in memory and loads it again, so the -1 read next can only come from
    // what was saved.
    M::gameData.reset();
    M::init();  // the file has it
    EXPECT_EQ(stat(M::PLAYER_STAT_GAME_RATED), -1);
    // Nine starts are well past the threshold, which leaves the stored -1 as the reason the dialog
    // stays away.
    openMainAfterStarts(9);
    EXPECT_FALSE(shown(RATE_DIALOG));
}

TEST_F(SocialActionsTest, RatingCountsASecondAfterThePageOpensUnlessMainClosesFirst) {
    openMainAfterStarts(5);
    tap(std::string(RATE_DIALOG) + "/Frame/RateButton");
    // The page opens with the tap itself; only the count is delayed.
    EXPECT_EQ(fakes.links->opened, std::vector<std::string>{std::string(GameConfigConstants::GameUrlAndroid)});
    EXPECT_FALSE(shown(RATE_DIALOG));
    tap("/Canvas/SkinsButton");  // leaves within the second
    // Runs to about the moment when the count would have fallen due had the main screen stayed
    // open.
    runFrames(60);
    EXPECT_EQ(stat(M::PLAYER_STAT_GAME_RATED), 0) << "the delayed count went with the main screen";

    openMainAfterStarts(6);
    ASSERT_TRUE(shown(RATE_DIALOG)) << "not rated yet, so asked again";
    tap(std::string(RATE_DIALOG) + "/Frame/RateButton");
    // 55 frames stop just short of the second and ten more, 65 in all, pass it. This brackets the
    // delay without depending on the exact frame.
    runFrames(55);
    EXPECT_EQ(stat(M::PLAYER_STAT_GAME_RATED), 0);
    runFrames(10);
    EXPECT_EQ(stat(M::PLAYER_STAT_GAME_RATED), 1);
    // The entry is picked by position, so this check depends on the order of the achievements
    // list.
    EXPECT_TRUE(M::getAchievements()[1].IsCompleted) << "B02 Rate It";
}

TEST_F(SocialActionsTest, OfflineThePagesShowTheNotOnlineDialogAndCountNothing) {
    fakes.reachability->reachable = false;
    // A single start keeps the rating request from appearing alongside the dialog under test.
    openMainAfterStarts(1);
    mainNavigation().navigateToVantrelFacebookPage();
    mainNavigation().navigateToRatingPage();
    // About twice the usual delay, so a count that was merely late would show up.
    runFrames(120);
    EXPECT_TRUE(fakes.links->opened.empty());
    EXPECT_EQ(stat(M::PLAYER_STAT_FACEBOOK_PAGE_LIKED), 0);
    EXPECT_EQ(stat(M::PLAYER_STAT_GAME_RATED), 0);
    ASSERT_TRUE(shown(NOT_ONLINE_DIALOG));
    EXPECT_EQ(control<Text>(std::string(NOT_ONLINE_DIALOG) + "/Frame/Text").text,
              "You need to be online\n\nEnable internet access and hit Ok");

    // The same screen stays open: reachability is looked up at each attempt. The list of opened
    // links then holds exactly one entry, so the offline attempts were dropped, not queued.
    fakes.reachability->reachable = true;
    mainNavigation().navigateToVantrelFacebookPage();
    runFrames(61);
    EXPECT_EQ(fakes.links->opened, std::vector<std::string>{std::string(CoreConstants::VANTREL_FACEBOOK_PAGE)});
    EXPECT_EQ(stat(M::PLAYER_STAT_FACEBOOK_PAGE_LIKED), 1);
}

TEST_F(SocialActionsTest, AnInvitationSharesTheMessageAndLinkAndCountsASecondLater) {
    openMainAfterStarts(1);
    mainNavigation().navigateToSendAppInvite();
    // Has to stop the test if nothing was shared, because the next lines read the first request.
    ASSERT_EQ(fakes.shareSheet->requests.size(), 1u);
    EXPECT_EQ(fakes.shareSheet->requests[0].text,
              "Awesome gravity & space simulator, check it out :)\n" + std::string(GameConfigConstants::ShareDeepLinkUrl));
    EXPECT_FALSE(fakes.shareSheet->requests[0].image.has_value());
    EXPECT_EQ(stat(M::PLAYER_STAT_FRIENDS_INVITED), 0);
    runFrames(61);
    EXPECT_EQ(stat(M::PLAYER_STAT_FRIENDS_INVITED), 1);
}

// Inherits the dialog and statistic helpers and adds paths into the list of games, where a row is
// named by its game id.
class MoreGamesTest : public SocialActionsTest {
protected:
    static std::string item(std::string_view id) { return "/Canvas/Frame/VisibleRect/Scrollable/" + std::string(id); }
    static std::string buttonText(std::string_view id) {
        return object(item(id) + "/ItemButton").getComponentInChildren<Text>()->text;
    }
};

TEST_F(MoreGamesTest, ListsTheOtherGamesInstalledOnesMarkedAndCounted) {
    // Packages are keyed by application id, while rows and statistics use the game id:
    // "app.vantrel.lumendrift" here is "vantrel_game_lumen_drift" below. It is set before the
    // screen opens because installed games are marked while the list is built.
    fakes.packages->installed = {"app.vantrel.lumendrift"};
    openScreen(CoreConstants::SCENE_MORE_GAMES);
    std::vector<std::string> listed;
    for (const GameObject* entry : object("/Canvas/Frame/VisibleRect/Scrollable").children()) listed.push_back(entry->name());
    EXPECT_EQ(listed, (std::vector<std::string>{"vantrel_game_tidewright", "vantrel_game_lumen_drift",
                                                "vantrel_game_quarry_kings", "vantrel_game_comet_post"}))
        << "this game is left out";
    EXPECT_EQ(control<Text>(item("vantrel_game_lumen_drift") + "/ItemNameText").text, "Lumen\nDrift");
    EXPECT_EQ(control<Image>(item("vantrel_game_tidewright") + "/Image").sprite->id,
              "GameConfigImportOnce/ImagesDynamic/texture_premium_2");
    EXPECT_EQ(buttonText("vantrel_game_lumen_drift"), "Installed");
    EXPECT_FALSE(control<Button>(item("vantrel_game_lumen_drift") + "/ItemButton").interactable);
    // The statistic is named by the game id itself, and merely listing an installed game counts
    // it, without a tap.
    EXPECT_EQ(stat("vantrel_game_lumen_drift"), 1);
    EXPECT_EQ(buttonText("vantrel_game_tidewright"), "Get it free");
    EXPECT_EQ(stat("vantrel_game_tidewright"), 0);

    tap(item("vantrel_game_tidewright") + "/ItemButton");
    EXPECT_EQ(fakes.links->opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=app.vantrel.tidewright"});
    EXPECT_EQ(fakes.audio->oneShots.back().second, "button_click");

    // Changing the installed set does not touch the open list. Regaining focus, called by hand
    // here, is what makes the list look again, relabel the row and count the game.
    fakes.packages->installed.insert("app.vantrel.tidewright");  // installed from the store page
    control<PopulateMoreGames>("/Canvas/Frame/VisibleRect/Scrollable").onApplicationFocus(true);
    EXPECT_EQ(buttonText("vantrel_game_tidewright"), "Installed");
    EXPECT_EQ(stat("vantrel_game_tidewright"), 1);
}

TEST_F(MoreGamesTest, OfflineGetItShowsTheNotOnlineDialog) {
    fakes.reachability->reachable = false;
    openScreen(CoreConstants::SCENE_MORE_GAMES);
    // This game is not in the installed set, so its button can be tapped and the missing
    // connection is what stops the page from opening.
    tap(item("vantrel_game_comet_post") + "/ItemButton");
    EXPECT_TRUE(fakes.links->opened.empty());
    EXPECT_TRUE(shown(NOT_ONLINE_DIALOG));
}

}  // namespace
}  // namespace orbavel
