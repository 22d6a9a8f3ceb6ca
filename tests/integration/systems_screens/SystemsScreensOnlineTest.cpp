// The systems screen's online paths as two players use them through one real store: upload from
// my systems, find by free text, load (a view), like, the leaderboard and its pages; a store that
// is down or a device that is offline.
#include <algorithm>
#include <filesystem>

#include "common/CoreConstants.h"
#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Screens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"
#include "integration/online/OnlineStoreFixture.h"
#include "online/PopulateUpgradesLeaderboard.h"
#include "online/SystemsScreenTexts.h"
#include "profile/ModuleGameDataManager.h"
#include "scene/ToastMessagesManager.h"
#include "screens/AllScreens.h"
#include "shell/Navigation.h"
#include "shell/PngEncoder.h"
#include "simulation/PlanetsModel.h"

namespace orbavel::testing {
namespace {

constexpr std::string_view ITEMS = "/Canvas/Frame/VisibleRect/Scrollable/";
constexpr int PATIENCE_FRAMES = 600;  // each wait sleeps on the network, so this is seconds at most

class SystemsScreensOnline : public OnlineStoreFixture {
protected:
    void SetUp() override {
        OnlineStoreFixture::SetUp();
        Display::setSize(1280, 720);
        screens::registerScreens();
        ModuleGameDataManager::init();
    }

    void frame() {
        transport->real->waitForActivity(5);
        World::runFrame(1.0f / 60.0f);
    }
    template <class Done> bool runUntil(Done done) {
        for (int i = 0; i < PATIENCE_FRAMES && !done(); ++i) frame();
        return done();
    }
    void openTab(std::string_view tab) {
        Navigation::LOADED_SCENE_DATA = tab;
        ASSERT_TRUE(Screens::loadNow(CoreConstants::SCENE_UPGRADES));
        frame();
        frame();
    }
    void tap(const std::string& path) {
        GameObject* target = GameObject::find(path);
        ASSERT_NE(target, nullptr) << path;
        const Vector2 at = RectTransform::of(target)->screenRect().center();
        Input::fingerDown(0, at);
        frame();
        Input::fingerUp(0, at);
        frame();
    }
    static std::string item(std::string_view key, std::string_view element = "") {
        return std::string(ITEMS).append(key).append(element);
    }
    static std::string textAt(const std::string& path) {
        GameObject* object = GameObject::find(path);
        Text* text = object ? object->getComponent<Text>() : nullptr;
        return text ? text->text : "<none at " + path + ">";
    }
    static bool loading() { return GameObject::find("/Canvas/LoadingAnimationImage") != nullptr; }
    static bool shown(const std::string& path) { return GameObject::find(path) != nullptr; }
    static std::string toast() {
        return ToastMessagesManager::textToDisplay ? *ToastMessagesManager::textToDisplay : textAt("/Canvas/ToastText");
    }
    void saveSystem(const std::string& name, int bodies) {
        std::string rows = "PARAMETER_PARTICLES_COUNT=" + std::to_string(bodies) + "\n";
        for (int i = 0; i < bodies; ++i)
            rows += "PARAMETER_PARTICLE_LOCATION_X_" + std::to_string(i) + "=" + std::to_string(i * 1000) + "\n";
        TextFile::replaceWithContent(Utils::getFullStorageFileName(name, ".ssi"), rows);
        writePngFile(Utils::getFullStorageFileName(name, ".png"), RgbImage{32, 18, std::vector<std::uint8_t>(32 * 18 * 3, 70)});
    }
    void search(const std::string& text) {
        GameObject* field = GameObject::find("/Canvas/Frame/SearchPanel/SearchField");
        ASSERT_NE(field, nullptr);
        field->getComponent<InputField>()->setText(text);
        tap("/Canvas/Frame/SearchPanel/SearchButton");
        ASSERT_TRUE(runUntil([] { return !loading(); }));
    }
    // The other player: another device, a fresh client process, the same store.
    void becomeSecondPlayer() {
        restartClient();
        fakes.identity->id = "second-device";
    }
};

TEST_F(SystemsScreensOnline, AnUploadedSystemIsFoundLoadedLikedAndRankedByAnotherPlayer) {
    saveSystem("My Sun", 3);
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    EXPECT_EQ(textAt(item("My Sun", "/UploadButton/Text")), "Upload");
    tap(item("My Sun", "/UploadButton"));
    ASSERT_TRUE(runUntil([] { return !loading(); }));
    EXPECT_EQ(textAt(item("My Sun", "/InfoText")), "ONLINE: 0 Views, 0 Likes");
    EXPECT_EQ(textAt(item("My Sun", "/UploadButton/Text")), "Update");
    EXPECT_EQ(toast(), CoreConstants::LoadScreenUploadDoneText);

    becomeSecondPlayer();
    const std::string key = "Stest-device--My Sun";
    openTab(CoreConstants::SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB);
    EXPECT_EQ(textAt("/Canvas/Frame/NothingHereText"), CoreConstants::LoadScreenSearchOnlineSystems);
    search("Sun");
    EXPECT_EQ(textAt(item(key, "/NameText")), "My Sun");
    EXPECT_EQ(textAt(item(key, "/InfoText")), "ONLINE: 0 Views, 0 Likes");
    EXPECT_FALSE(shown(item(key, "/ShareButton")));  // not this player's own
    EXPECT_FALSE(shown(item(key, "/DeleteButton")));
    ASSERT_TRUE(runUntil([&] {  // the screenshot arrives and is decoded on a later frame
        const Image* image = GameObject::find(item(key, "/Image"))->getComponent<Image>();
        return image->sprite && image->sprite->width == 32;
    }));

    EXPECT_EQ(textAt(item(key, "/UploadButton/Text")), "Like it");
    tap(item(key, "/UploadButton"));
    EXPECT_EQ(textAt(item(key, "/UploadButton/Text")), "Liked");
    EXPECT_FALSE(GameObject::find(item(key, "/UploadButton"))->getComponent<Button>()->interactable);
    EXPECT_EQ(textAt(item(key, "/InfoText")), "ONLINE: 0 Views, 1 Likes");
    ASSERT_TRUE(runUntil([this] { return transport->real->inFlight() == 0; }));

    tap(item(key, "/LoadButton"));
    ASSERT_TRUE(runUntil([] { return Screens::current() == CoreConstants::SCENE_GAME; }));
    frame();
    EXPECT_EQ(PlanetsModel::planets.size(), 3u);

    openTab(CoreConstants::SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB);
    ASSERT_TRUE(runUntil([&] { return shown(item(key)) && !loading(); }));
    EXPECT_EQ(textAt(item(key, "/InfoText")), "ONLINE: 1 Views, 1 Likes");  // the load counted a view
    EXPECT_EQ(textAt(item(key, "/UploadButton/Text")), "Liked");  // the store remembers this player's like
    EXPECT_FALSE(shown("/Canvas/Frame/SearchPanel/SearchButton"));
    EXPECT_FALSE(GameObject::find("/Canvas/Frame/SearchPanel/NextPageButton")->getComponent<Button>()->interactable);
}

TEST_F(SystemsScreensOnline, TheLeaderboardShowsTenSystemsAPage) {
    std::string likes;
    for (int i = 0; i < 25; ++i) likes += "Sx--system " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "=" + std::to_string(100 - i) + "\n";
    ASSERT_TRUE(await(OnlineSaveManager::uploadFile(OnlineSaveManager::SYSTEM_LIKES_FILE_NAME, "text/plain",
                                                    storeConfig.SYSTEM_LIKES_FILE_ID, likes)));
    openTab(CoreConstants::SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB);
    auto& ranking = *GameObject::find(std::string(ITEMS.substr(0, ITEMS.size() - 1)))->getComponent<PopulateUpgradesLeaderboard>();
    const auto children = [] { return GameObject::find(std::string(ITEMS.substr(0, ITEMS.size() - 1)))->childCount(); };
    const auto button = [](const char* name) {
        return GameObject::find(std::string("/Canvas/Frame/SearchPanel/") + name)->getComponent<Button>()->interactable;
    };
    ASSERT_TRUE(runUntil([] { return !loading(); }));
    const std::size_t expected[] = {10, 10, 5};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page);
        ASSERT_TRUE(runUntil([&] { return !loading() && ranking.currentPageOffset == page; }));
        frame();  // the old page's items go at the end of the frame
        EXPECT_EQ(children(), expected[page]);
        EXPECT_EQ(ranking.foundSystems.front(), "Sx--system " + std::string(page == 0 ? "00" : std::to_string(page * 10)));
        EXPECT_EQ(textAt(item(ranking.foundSystems.back(), "/RankBadge/RankText")),
                  "#" + std::to_string(page * 10 + static_cast<int>(expected[page])));
        // Systems the search did not find keep the offline line and cannot be liked.
        EXPECT_EQ(textAt(item(ranking.foundSystems.front(), "/InfoText")), CoreConstants::LoadScreenOfflineSystemText);
        EXPECT_EQ(button("PreviousPageButton"), page > 0);
        EXPECT_EQ(button("NextPageButton"), page < 2);
        if (page < 2) tap("/Canvas/Frame/SearchPanel/NextPageButton");
    }
}

TEST_F(SystemsScreensOnline, ReturnInTheSearchFieldSearchesOnceAsTheButtonDoes) {
    saveSystem("Ring World", 2);
    await(OnlineSaveManager::uploadSaveGame("Ring World"));
    const std::string key = "Stest-device--Ring World";
    openTab(CoreConstants::SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB);
    const auto searchesSent = [this] {
        const std::vector<std::string> sent = takeRequests();
        return std::count(sent.begin(), sent.end(), "GET /drive/v3/files");
    };
    searchesSent();

    tap("/Canvas/Frame/SearchPanel/SearchField");
    UiPointer::typeText("Ring");
    UiPointer::pressKey(UiKey::Return);
    ASSERT_TRUE(runUntil([&] { return shown(item(key)) && !loading(); }));
    EXPECT_EQ(textAt(item(key, "/NameText")), "Ring World");
    EXPECT_EQ(searchesSent(), 1);

    // Typing and then tapping the button still searches once: leaving the field is no search.
    tap("/Canvas/Frame/SearchPanel/SearchField");
    UiPointer::typeText(" Planet");
    tap("/Canvas/Frame/SearchPanel/SearchButton");
    ASSERT_TRUE(runUntil([] { return !loading(); }));
    EXPECT_FALSE(shown(item(key)));
    EXPECT_EQ(textAt("/Canvas/Frame/NothingHereText"), CoreConstants::LoadScreenNoOnlineSystems);
    EXPECT_EQ(searchesSent(), 1);
}

TEST_F(SystemsScreensOnline, AStoreThatIsDownShowsNothingFoundWithoutStallingTheScreen) {
    saveSystem("My Sun", 1);
    server.reset();  // nobody answers on the store's port any more
    openTab(CoreConstants::SCENE_UPGRADES_SEARCH_SYSTEM_ONLINE_TAB);
    search("Sun");
    EXPECT_EQ(textAt("/Canvas/Frame/NothingHereText"), CoreConstants::LoadScreenNoOnlineSystems);

    openTab(CoreConstants::SCENE_UPGRADES_SYSTEMS_LEADERBOARD_TAB);
    ASSERT_TRUE(runUntil([] { return !loading(); }));
    EXPECT_EQ(textAt("/Canvas/Frame/NothingHereText"), CoreConstants::LoadScreenNoOnlineSystems);
    EXPECT_FALSE(GameObject::find("/Canvas/Frame/SearchPanel/PreviousPageButton")->getComponent<Button>()->interactable);

    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    tap(item("My Sun", "/UploadButton"));
    ASSERT_TRUE(runUntil([] { return !loading(); }));
    EXPECT_EQ(toast(), CoreConstants::LoadScreenUploadFailedText);
}

TEST_F(SystemsScreensOnline, OfflineTheUploadAsksToGoOnlineAndSendsNothing) {
    saveSystem("My Sun", 1);
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    takeRequests();
    fakes.reachability->reachable = false;
    tap(item("My Sun", "/UploadButton"));
    EXPECT_EQ(textAt("/Canvas/ConfirmationDialog/Frame/Text").find("You need to be online"), 0u);
    EXPECT_TRUE(takeRequests().empty());
    EXPECT_EQ(textAt(item("My Sun", "/InfoText")), CoreConstants::LoadScreenOfflineSystemText);
}

}  // namespace
}  // namespace orbavel::testing
