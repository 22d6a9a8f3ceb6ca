// The systems screen as a player uses it: the tab asked for opens, my saved systems are listed
// with their pictures, loaded, shared and deleted, and the back control leads to Main.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/CoreConstants.h"
#include "common/SpriteLoading.h"
#include "engine/DataFolder.h"
#include "engine/Display.h"
#include "engine/ui/Button.h"
#include "online/AutoPopulateOnOpenUpgrades.h"
#include "online/PopulateUpgrades.h"
#include "online/SystemsScreenTexts.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/PopulateAchievements.h"
#include "screens/GameSceneTest.h"
#include "screens/ListPictures.h"
#include "shell/Navigation.h"
#include "shell/PngEncoder.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

// Writes system files and pictures into the data folder, opens the systems screen on a chosen tab
// and works its rows by name. The tab travels through Navigation::LOADED_SCENE_DATA, which has to
// be set before the screen opens, and the files have to exist by then too, as the list is built
// from them. Tests then tap a row's buttons and check the outcome in the row list, the folder, the
// current screen, the share requests or the statistics. The last tests cover the ways between this
// screen and Main.
constexpr std::string_view ITEMS = "/Canvas/Frame/VisibleRect/Scrollable/";

class UpgradesScreen : public testing::GameSceneTest {
protected:
    // Stands in for the button on Main that leads here: it leaves the tab name in the shared field
    // before the screen reads it.
    static void openTab(std::string_view tab) {
        Navigation::LOADED_SCENE_DATA = tab;
        openScreen(CoreConstants::SCENE_UPGRADES);
    }
    // The element starts with its own slash, as in "/Image"; left empty, the path is that of the
    // row itself.
    static std::string item(std::string_view name, std::string_view element = "") {
        return std::string(ITEMS).append(name).append(element);
    }
    // A system of `bodies` bodies in a row, as the save dialog would have written it.
    static void saveSystem(const std::string& name, int bodies) {
        // The stream closes when the function returns, so the file is complete before a test opens
        // the screen.
        std::ofstream out(DataFolder::path() / (name + ".ssi"));
        out << "PARAMETER_PARTICLES_COUNT=" << bodies << "\n";
        // Three bodies give the x locations 0, 1000 and 2000, each with mass 50. Nothing else is
        // written, so a system like this also relies on loading to accept bodies without their
        // other values.
        for (int i = 0; i < bodies; ++i)
            out << "PARAMETER_PARTICLE_LOCATION_X_" << i << "=" << i * 1000 << "\nPARAMETER_PARTICLE_MASS_" << i
                << "=50\n";
    }
    // The picture belongs to a system by sharing its file name, with .png in place of .ssi. The
    // buffer holds three bytes a pixel, so 64 by 36 takes 6912 bytes; the cast comes first so that
    // the product is computed as size_t.
    static void savePicture(const std::string& name, int width, int height) {
        writePngFile(DataFolder::path() / (name + ".png"),
                     RgbImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 90)});
    }
    // A row that was just deleted can remain a child until its requested destruction is carried
    // out. Leaving such rows out lets a test check the list straight after a tap. The final slash
    // of ITEMS is cut off to address the container itself.
    static std::vector<std::string> listedItems() {
        std::vector<std::string> names;
        for (GameObject* child : object(ITEMS.substr(0, ITEMS.size() - 1)).children())
            if (!child->isDestroyRequested()) names.push_back(child->name());
        return names;
    }
    static std::string text(std::string_view path) { return control<Text>(path).text; }
};

TEST_F(UpgradesScreen, TheRequestedTabOpensItsListAndIsMarked) {
    struct Row { std::string_view tab; const char* tabButton; bool local; };
    const Row rows[] = {
        {CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB, "/Canvas/Tabs/MySystemsTab", true},
        {CoreConstants::SCENE_UPGRADES_ACHIEVEMENTS_TAB, "/Canvas/Tabs/AchievementsTab", false},
        {"", "/Canvas/Tabs/AchievementsTab", false},  // any other tab name: the achievements
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "tab '" << row.tab << "'");
        openTab(row.tab);
        EXPECT_EQ(object(row.tabButton).getComponent<Image>()->color, (Color{0.14f, 0.42f, 0.72f, 0.96f}));
        GameObject& content = object(ITEMS.substr(0, ITEMS.size() - 1));
        // Both lists live on the same content object, so exactly one of the two components may be
        // enabled, or their rows would mix.
        EXPECT_EQ(content.getComponent<PopulateUpgrades>()->isEnabled(), row.local);
        EXPECT_EQ(content.getComponent<PopulateAchievements>()->isEnabled(), !row.local);
    }
}

TEST_F(UpgradesScreen, SavedSystemsAreListedWithTheirPictures) {
    saveSystem("My Sun", 2);
    savePicture("My Sun", 64, 36);
    saveSystem("Old", 1);  // saved without a picture
    saveSystem("Torn", 1);
    // The stream is a temporary and closes at the end of the statement, so the broken picture is
    // on disk before the list is built.
    std::ofstream(DataFolder::path() / "Torn.png") << "not a picture";
    std::ofstream(DataFolder::path() / "notes.txt") << "not a system";
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);

    // Comparing the whole list also shows that neither the text file nor the .png files produce
    // rows of their own.
    EXPECT_EQ(listedItems(), (std::vector<std::string>{"My Sun", "Old", "Torn"}));
    // A picture that cannot be read falls back to the same sprite as a missing one, and the system
    // is still listed.
    EXPECT_EQ(control<Image>(item("Torn", "/Image")).sprite, screens::defaultSystemPicture());
    EXPECT_EQ(text(item("My Sun", "/NameText")), "My Sun");
    EXPECT_EQ(text(item("Old", "/InfoText")), CoreConstants::LoadScreenOfflineSystemText);
    const Sprite& picture = control<Image>(item("My Sun", "/Image")).sprite;
    // Guards the two reads through the pointer below.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 36);
    EXPECT_EQ(control<Image>(item("Old", "/Image")).sprite, screens::defaultSystemPicture());
    EXPECT_EQ(text("/Canvas/Frame/NothingHereText"), "");
}

TEST_F(UpgradesScreen, AnEmptyFolderSaysHowToSaveASystem) {
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    EXPECT_TRUE(listedItems().empty());
    EXPECT_EQ(text("/Canvas/Frame/NothingHereText"), CoreConstants::LoadScreenNoOfflineSystems);
}

TEST_F(UpgradesScreen, ResizingTheWindowLaysTheOpenListOutForTheNewWidth) {
    // Fourteen systems fill several lines of the list. The two-digit numbers keep alphabetical and
    // numerical order the same.
    for (int i = 10; i < 24; ++i) saveSystem("System " + std::to_string(i), 1);
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    RectTransform& content = *RectTransform::of(&object(ITEMS.substr(0, ITEMS.size() - 1)));
    // Looks the rows up by name on each call, so it also works after the tab is opened again
    // further down, where content is no longer used.
    const auto itemPlaces = [] {
        std::vector<Vector3> places;
        for (const std::string& name : listedItems()) places.push_back(object(item(name)).transform().localPosition());
        return places;
    };
    // Counts the distinct x positions, rounded to whole units so that tiny float differences
    // within a column do not count as extra columns.
    const auto columns = [&] {
        std::set<int> xs;
        for (const Vector3& place : itemPlaces()) xs.insert(static_cast<int>(std::lround(place.x)));
        return xs.size();
    };
    // The columns and the height are kept from before the resize, as the comparisons below need
    // both layouts.
    const std::size_t wideColumns = columns();
    const float wideHeight = content.rect().height;
    content.setAnchoredPosition({0.0f, wideHeight / 4.0f});  // a quarter of the list scrolled past

    Display::setSize(800, 600);
    runFrames(1);
    // Measured after the frame has run, so the view and the rows are compared in the same, resized
    // window.
    const Rect view = RectTransform::of(&object("/Canvas/Frame/VisibleRect"))->screenRect();
    for (const std::string& name : listedItems()) {
        SCOPED_TRACE(name);
        const Rect shown = RectTransform::of(&object(item(name)))->screenRect();
        EXPECT_GE(shown.x, view.x);
        EXPECT_LE(shown.x + shown.width, view.x + view.width);
    }
    // The same fourteen rows in fewer columns need more lines, which is why the content grows
    // taller.
    EXPECT_LT(columns(), wideColumns);
    EXPECT_GT(content.rect().height, wideHeight);
    // What is kept is the scrolled share of the height, not the offset. With a height of 2000 the
    // offset starts at 500; if the height grew to 3000 it would have to become 750 to stay at a
    // quarter.
    EXPECT_NEAR(content.anchoredPosition().y / content.rect().height, 0.25f, 0.01f);

    // The same places as when the tab opens at this size.
    const std::vector<Vector3> resized = itemPlaces();
    // Opening the tab afresh at 800 by 600 gives the reference layout, so resizing must not leave
    // anything behind from the wide one.
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    const std::vector<Vector3> opened = itemPlaces();
    // Stops the test on different counts, since the loop reads both lists by the same index.
    ASSERT_EQ(resized.size(), opened.size());
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_NEAR(resized[i].x, opened[i].x, 1e-3f);
        EXPECT_NEAR(resized[i].y, opened[i].y, 1e-3f);
    }
}

TEST_F(UpgradesScreen, LoadingASystemOpensTheGameWithItsBodies) {
    saveSystem("Three", 3);
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    tap(item("Three", "/LoadButton"));
    // Lets the screen change take place before the current screen and its bodies are read.
    runFrames(2);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_GAME);
    EXPECT_EQ(PlanetsModel::planets.size(), 3u);
}

TEST_F(UpgradesScreen, AnUnreadableSystemSaysSoAndStaysListed) {
    // The count is given twice with different values, 1 and 2, and a file with such a repeated key
    // is refused as corrupted.
    std::ofstream(DataFolder::path() / "Broken.ssi") << "PARAMETER_PARTICLES_COUNT=1\nPARAMETER_PARTICLES_COUNT=2\n";
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    tap(item("Broken", "/LoadButton"));
    runFrames(2);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_UPGRADES);
    EXPECT_EQ(pendingToast(), CoreConstants::LoadScreenDataCorruptedText);
    // A failed load must not cost the player the file, so it stays both on disk and in the list.
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Broken.ssi"));
    EXPECT_EQ(listedItems(), std::vector<std::string>{"Broken"});
}

TEST_F(UpgradesScreen, DeletingAsksFirstAndRemovesBothFiles) {
    saveSystem("Keep", 1);
    saveSystem("Gone", 1);
    savePicture("Gone", 8, 8);
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);

    // The first round is cancelled: the tap only opens the dialog, and the system's file must
    // still be there afterwards.
    tap(item("Gone", "/DeleteButton"));
    ASSERT_TRUE(object("/Canvas/DeleteConfirmationDialog").activeSelf());
    tap("/Canvas/DeleteConfirmationDialog/CancelButton");
    EXPECT_EQ(GameObject::find("/Canvas/DeleteConfirmationDialog"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Gone.ssi"));

    // Cancelling closed the dialog, so the row's button has to be tapped again before there is
    // anything to confirm.
    tap(item("Gone", "/DeleteButton"));
    tap("/Canvas/DeleteConfirmationDialog/ConfirmButton");
    EXPECT_FALSE(std::filesystem::exists(DataFolder::path() / "Gone.ssi"));
    // The picture goes with its system; left behind, it would be picked up by a later system saved
    // under the same name.
    EXPECT_FALSE(std::filesystem::exists(DataFolder::path() / "Gone.png"));
    EXPECT_TRUE(std::filesystem::exists(DataFolder::path() / "Keep.ssi"));
    EXPECT_EQ(listedItems(), std::vector<std::string>{"Keep"});
    // One system remains, so the message for an empty list must not appear yet.
    EXPECT_EQ(text("/Canvas/Frame/NothingHereText"), "");

    // The last one: the message shows at once, without a new layout pass.
    tap(item("Keep", "/DeleteButton"));
    tap("/Canvas/DeleteConfirmationDialog/ConfirmButton");
    EXPECT_TRUE(listedItems().empty());
    EXPECT_EQ(text("/Canvas/Frame/NothingHereText"), CoreConstants::LoadScreenNoOfflineSystems);
}

TEST_F(UpgradesScreen, SharingOffersThePictureAndCountsTheShare) {
    saveSystem("My Sun", 1);
    savePicture("My Sun", 8, 8);
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    tap(item("My Sun", "/ShareButton"));
    ASSERT_EQ(fakes.shareSheet->requests.size(), 1u);
    // The picture is offered by its path in the data folder, so the test saves one beside the
    // system first.
    EXPECT_EQ(fakes.shareSheet->requests[0].image, DataFolder::path() / "My Sun.png");
    runFrames(70);  // the share is counted a second later
    EXPECT_EQ(ModuleGameDataManager::getPlayerStatisticIfAvailable(ModuleGameDataManager::PLAYER_STAT_SHARED_IN_SOCIAL_MEDIA), 1);
}

TEST_F(UpgradesScreen, BackControlAndBackKeyLeadToMain) {
    openTab(CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB);
    tap("/Canvas/BackButton");
    runFrames(1);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);

    // Starts from the other tab, so leaving is checked from both of them.
    openTab(CoreConstants::SCENE_UPGRADES_ACHIEVEMENTS_TAB);
    Input::pressBackKey();
    // One frame more than after the tap, leaving room for the key to be read and then for the
    // screen to change.
    runFrames(2);
    EXPECT_EQ(Screens::current(), CoreConstants::SCENE_MAIN_MENU);
}

TEST_F(UpgradesScreen, MainOpensTheTabsAndShowsThePlayerLevel) {
    struct Row { const char* button; std::string_view tab; };
    const Row rows[] = {{"/Canvas/MySystemsButton", CoreConstants::SCENE_UPGRADES_MY_SYSTEMS_TAB},
                        {"/Canvas/AchievementsButton", CoreConstants::SCENE_UPGRADES_ACHIEVEMENTS_TAB}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // Main is opened anew for each row, because the tap on the previous button has left it.
        openScreen(CoreConstants::SCENE_MAIN_MENU);
        EXPECT_EQ(text("/Canvas/PlayerLevelText"), "Level 1");
        tap(row.button);
        runFrames(1);
        EXPECT_EQ(Screens::current(), CoreConstants::SCENE_UPGRADES);
        // The button has to leave its tab name in the same field that openTab fills by hand, or
        // the systems screen would open on the wrong list.
        EXPECT_EQ(Navigation::LOADED_SCENE_DATA, row.tab);
    }
    // The level was 1 with no statistic set by this test. After the change Main is opened again,
    // so that its text is built from the new value.
    ModuleGameDataManager::setPlayerStatistics("PLAYER_STAT_UPGRADE_LEVEL", 4);
    openScreen(CoreConstants::SCENE_MAIN_MENU);
    EXPECT_EQ(text("/Canvas/PlayerLevelText"), "Level 4");
}

}  // namespace
}  // namespace orbavel
