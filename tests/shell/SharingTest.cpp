/*
 * Checks what a share request hands to the platform's sheet and when the share is counted in the
 * player's statistics. With a component, the count waits one second of frames and is lost if the
 * screen goes away first; without one it happens within the call. The fixture's fake sheet records
 * the requests, and one test swaps in a sheet that throws. The last test joins screenshot and
 * share, passing on the path that the screenshot call returned.
 */
#include "shell/Sharing.h"

#include "engine/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "shell/LocalClock.h"
#include "shell/Navigation.h"
#include "shell/NavigationMB.h"
#include "shell/PicturesFolder.h"
#include "shell/ResourceDisplayPanelScript.h"
#include "shell/Screenshots.h"
#include "shell/ShareConfig.h"
#include "shell/ShellTest.h"

namespace orbavel {
namespace {

class SharingTest : public testing::ShellTest {
protected:
    static std::int32_t statistic(std::string_view key) { return ModuleGameDataManager::getPlayerStatisticIfAvailable(key); }
    static constexpr int ONE_SECOND = 60;  // frames on the fixed clock
};

TEST_F(SharingTest, ScreenComponentCountsTheShareOneSecondAfterTheSheetOpens) {
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& panel = GameObject::create("ResourceDisplayPanel", &canvas);
    Text& coins = GameObject::create("CoinsAmountText", &panel).addComponent<Text>();
    panel.addComponent<ResourceDisplayPanelScript>();
    NavigationMB& mb = GameObject::create("Nav").addComponent<NavigationMB>();
    // Gives the panel a frame to start up first, so that the "stale" text set next can be replaced
    // only by a later refresh.
    runFrames(1);
    coins.text = "stale";

    const std::string invitation = std::string(GameConfigConstants::ShareMessageText) + "\n" +
                                   std::string(GameConfigConstants::ShareDeepLinkUrl);
    Utils::shareContent(invitation, std::nullopt, &mb, "PLAYER_STAT_FRIENDS_INVITED");
    ASSERT_EQ(fakes.shareSheet->requests.size(), 1u);
    const ShareRequest& request = fakes.shareSheet->requests[0];
    EXPECT_EQ(request.title, "Share");
    EXPECT_EQ(request.subject, "Share");
    EXPECT_EQ(request.text, "Awesome gravity & space simulator, check it out :)\nhttps://orbavel.app/get");
    EXPECT_FALSE(request.image);

    // Stops at frame 58, just short of the second; the 3 frames that follow reach 61 and pass it.
    // The margin keeps the test from depending on the exact frame.
    runFrames(ONE_SECOND - 2);
    EXPECT_EQ(statistic("PLAYER_STAT_FRIENDS_INVITED"), 0);
    runFrames(3);
    EXPECT_EQ(statistic("PLAYER_STAT_FRIENDS_INVITED"), 1);
    EXPECT_EQ(coins.text, "105");  // the panel was refreshed after the count
}

// The pending count belongs to the component, which goes with its screen. The share is left at
// frame 30, and another 120 frames show that the count does not arrive late.
TEST_F(SharingTest, AShareFromAScreenClosedWithinOneSecondIsNotCounted) {
    NavigationMB& mb = GameObject::create("Nav").addComponent<NavigationMB>();
    Utils::shareContent("text", std::nullopt, &mb, "PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA");
    runFrames(ONE_SECOND / 2);
    Navigation::navigateToMain();
    runFrames(2 * ONE_SECOND);
    EXPECT_EQ(statistic("PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA"), 0);
    // The sheet did open, so only the count was dropped.
    EXPECT_EQ(fakes.shareSheet->requests.size(), 1u);
}

TEST_F(SharingTest, WithoutAComponentTheShareCountsAtOnceEvenWhenTheSheetFails) {
    struct FailingSheet : ShareSheet {
        void share(const ShareRequest&) override { throw std::runtime_error("no sheet"); }
    };
    Utils::shareContent("text", std::nullopt, nullptr, "PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA");
    EXPECT_EQ(statistic("PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA"), 1);
    // Replaces the recording sheet, so the next call meets an exception. It has to be caught and
    // logged inside shareContent, and the count still rises from 1 to 2.
    Platform::install(std::shared_ptr<ShareSheet>(std::make_shared<FailingSheet>()));
    Utils::shareContent("text", std::nullopt, nullptr, "PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA");
    EXPECT_EQ(statistic("PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA"), 2);
    EXPECT_TRUE(logged("UTILS: exception: no sheet"));
}

TEST_F(SharingTest, AGalleryScreenshotThatStayedInTheDataFolderIsWhatGetsShared) {
    // With no pictures folder known there is no album to move into, so the picture stays in the
    // data folder.
    PicturesFolder::locate = [] { return std::optional<std::filesystem::path>{}; };
    LocalClock::source = [] {
        std::tm t{};
        // 124 and 2 are offsets for 2024 and March. The time fields stay zero, so the name ends in
        // 2024_3_7_0_0_0.
        t.tm_year = 124;
        t.tm_mon = 2;
        t.tm_mday = 7;
        return t;
    };
    const std::filesystem::path picture = Utils::takeScreenshotToGallery();
    Utils::shareContent(GameConfigConstants::ShareScreenshotMessageText, picture, nullptr,
                        "PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA");
    ASSERT_EQ(fakes.shareSheet->requests.size(), 1u);
    ASSERT_TRUE(fakes.shareSheet->requests[0].image);
    EXPECT_EQ(*fakes.shareSheet->requests[0].image, DataFolder::path() / "Zendrith3D_2024_3_7_0_0_0.png");
    EXPECT_TRUE(std::filesystem::exists(*fakes.shareSheet->requests[0].image));
    EXPECT_EQ(fakes.shareSheet->requests[0].text, "Check my awesome planets system :)\nhttps://orbavel.app/get");
}

}  // namespace
}  // namespace orbavel
