/*
 * Assembles the systems screen in one pass: canvas, tab bar, a frame with the scrolling list, the
 * side column, and then the dialog, loading indicator, toast field and keys. All four list
 * components sit on the same scrollable object, next to the AutoPopulateOnOpenUpgrades component
 * that receives them together with the tab images. The local list is configured first, because the
 * online and leaderboard lists copy their settings from it. Pressing a tab calls a NavigationMB
 * method; no list is switched directly here.
 */
#include "screens/UpgradesScreen.h"

#include <iterator>

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "online/AutoPopulateOnOpenUpgrades.h"
#include "online/PopulateUpgrades.h"
#include "online/PopulateUpgradesLeaderboard.h"
#include "online/PopulateUpgradesOnline.h"
#include "profile/PopulateAchievements.h"
#include "screens/ListPictures.h"
#include "screens/LoadingIndicator.h"
#include "screens/MenuShortcuts.h"
#include "screens/MenuScreenCanvas.h"
#include "screens/ScrollList.h"
#include "screens/ToastField.h"
#include "screens/UiKit.h"
#include "screens/UpgradesItems.h"

namespace orbavel::screens {

using ui::at;

namespace {

constexpr float MARGIN = 12.0f;
constexpr float BAR_HEIGHT = 54.0f;
constexpr float BACK_WIDTH = 110.0f;
const Color TAB_SELECTED{0.14f, 0.42f, 0.72f, 0.96f};

// Sizes a rectangle by its distance from the anchors instead of by width and height. offsetMin
// counts from the lower left anchor and offsetMax from the upper right one, so a negative
// offsetMax pulls the edge inwards. The anchors are set first because the offsets are relative to
// them. The object must already have a RectTransform.
void stretch(GameObject& object, Vector2 offsetMin, Vector2 offsetMax, Vector2 anchorMin = {0.0f, 0.0f},
             Vector2 anchorMax = {1.0f, 1.0f}) {
    RectTransform& rect = *RectTransform::of(&object);
    rect.setAnchors(anchorMin, anchorMax);
    rect.setPivot({0.5f, 0.5f});
    rect.setOffsetMin(offsetMin);
    rect.setOffsetMax(offsetMax);
}

// The background images of the tabs, kept so that the selected one can be given its own colour.
struct Tabs {
    Image* mySystems = nullptr;
    Image* online = nullptr;
    Image* leaderboard = nullptr;
    Image* achievements = nullptr;
};

// The tabs share the width right of the back control, whatever the window's shape.
Tabs buildTabBar(GameObject& canvas, NavigationMB& navigation) {
    Button& back = ui::button(canvas, "BackButton", at(0.0f, 1.0f, MARGIN, -MARGIN, BACK_WIDTH, BAR_HEIGHT), "Back", 22);
    back.onClick.addListener(navigation, [&navigation] { navigation.navigateToMain(); });
    // The zero rectangle is only a placeholder; stretch gives the bar its real place.
    GameObject& bar = ui::element(canvas, "Tabs", at(0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    // From 110 + 24 = 134 off the left edge to 12 off the right, and from 66 to 12 below the top,
    // which makes it level with the back button.
    stretch(bar, {BACK_WIDTH + 2.0f * MARGIN, -MARGIN - BAR_HEIGHT}, {-MARGIN, -MARGIN}, {0.0f, 1.0f}, {1.0f, 1.0f});
    struct Entry {
        const char* name;
        const char* caption;
        void (NavigationMB::*open)();
    };
    // The order counts twice: it is the order on screen, and the return line below assigns the
    // images to Tabs by index.
    const Entry entries[] = {
        {"MySystemsTab", "My systems", &NavigationMB::navigateToUpgrades},
        {"SearchOnlineTab", "Online", &NavigationMB::navigateToUpgradesOnline},
        {"LeaderboardTab", "Leaderboard", &NavigationMB::navigateToUpgradesSystemsLeaderboard},
        {"AchievementsTab", "Achievements", &NavigationMB::navigateToAchievements},
    };
    // A fifth entry would resize the images array and divide the bar into fifths, but Tabs and the
    // return line would still have to be extended by hand.
    constexpr int count = static_cast<int>(std::size(entries));
    Image* images[count] = {};
    for (int i = 0; i < count; ++i) {
        Button& tab = ui::button(bar, entries[i].name, at(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f), entries[i].caption, 20);
        // Each tab takes an equal fraction of the bar: with four tabs, the second runs from 0.25
        // to 0.5. Inner edges are drawn in by 4, so neighbours are 8 apart, while the outer edges
        // stay flush with the bar.
        const float from = static_cast<float>(i) / count, to = static_cast<float>(i + 1) / count;
        stretch(tab.gameObject(), {i == 0 ? 0.0f : 4.0f, 0.0f}, {i == count - 1 ? 0.0f : -4.0f, 0.0f}, {from, 0.0f},
                {to, 1.0f});
        // The method pointer is copied into the lambda because the entries array is gone by the
        // time a tab is pressed.
        tab.onClick.addListener(navigation, [&navigation, open = entries[i].open] { (navigation.*open)(); });
        images[i] = tab.gameObject().getComponent<Image>();
    }
    return {images[0], images[1], images[2], images[3]};
}

constexpr float COLUMN_WIDTH = 120.0f;  // the lists' offset of -60 keeps their items clear of it
// Distance from one row to the next; controls are 48 high, which leaves 10 between them.
constexpr float COLUMN_ROW = 58.0f;

// The pictures the online tab's help text names ([star], [dices]) sit left of the caption.
Button& withPicture(Button& button, Sprite sprite) {
    Image& picture = ui::panel(button.gameObject(), "Picture", at(0.0f, 0.5f, 8.0f, 0.0f, 26.0f, 26.0f), Color(1.0f));
    picture.sprite = std::move(sprite);
    picture.raycastTarget = false;
    // Only the left edge of the caption moves, to make room for the picture. The lookup depends on
    // the child name "Label"; without such a child the caption keeps its place.
    if (GameObject* caption = button.gameObject().findChild("Label"))
        RectTransform::of(caption)->setOffsetMin({30.0f, 0.0f});
    return button;
}

// The column on the right of the list: free-text field and the search buttons of the online tab,
// the page buttons of the leaderboard. Each list shows its own.
void buildSideColumn(GameObject& frame, PopulateUpgradesOnline& online, PopulateUpgradesLeaderboard& ranking) {
    GameObject& column = ui::element(frame, "SearchPanel", at(1.0f, 1.0f, -MARGIN, -MARGIN, COLUMN_WIDTH, 6 * COLUMN_ROW));
    int row = 0;
    // Each call hands out the next slot and advances the row, giving offsets of 0, -58, -116 and
    // -174. The order of the calls below is therefore the order on screen.
    const auto next = [&row] { return at(0.5f, 1.0f, 0.0f, -COLUMN_ROW * static_cast<float>(row++), COLUMN_WIDTH, 48.0f); };
    InputField& field = ui::inputField(column, "SearchField", next(), "Name");
    field.characterLimit = 40;
    Button& search = ui::button(column, "SearchButton", next(), "A| Search", 20);
    // The captured references stand for the list and the field themselves, not for locals of this
    // function, so they hold for as long as those objects exist.
    search.onClick.addListener(online, [&online, &field] { online.searchSystems(&field); });
    // Return in the field searches as the button does; leaving the field by a tap does not.
    field.onSubmit.addListener(online, [&online, &field](const std::string&) { online.searchSystems(&field); });
    Button& mine = withPicture(ui::button(column, "SearchMySystemsButton", next(), "Mine", 20), ownSystemStarPicture());
    mine.onClick.addListener(online, [&online] { online.searchOwnSystems(); });
    Button& random =
        withPicture(ui::button(column, "SearchRandomSystemButton", next(), "Random", 20), randomDiePicture());
    random.onClick.addListener(online, [&online] { online.searchRandomSystem(); });
    // Starts again at the top: the page buttons reuse the slots of the search field and the search
    // button. The two groups must therefore not be visible together.
    row = 0;
    Button& previous = ui::button(column, "PreviousPageButton", next(), "Previous", 20);
    previous.onClick.addListener(ranking, [&ranking] { ranking.showPreviousPage(); });
    Button& following = ui::button(column, "NextPageButton", next(), "Next", 20);
    following.onClick.addListener(ranking, [&ranking] { ranking.showNextPage(); });
    // The cast gives both entries one pointer type, which the braced list needs. Both lists
    // receive the search controls, while the page buttons go to the leaderboard alone.
    for (PopulateUpgradesOnline* list : {&online, static_cast<PopulateUpgradesOnline*>(&ranking)}) {
        list->searchTextField = &field;
        list->searchButton = &search;
        list->searchMySystemsButton = &mine;
        list->searchRandomSystemButton = &random;
    }
    ranking.previousPageButton = &previous;
    ranking.nextPageButton = &following;
    // All six start hidden while the column itself stays active, so a list has to switch on the
    // controls it wants.
    for (GameObject* control : {&field.gameObject(), &search.gameObject(), &mine.gameObject(), &random.gameObject(),
                                &previous.gameObject(), &following.gameObject()})
        control->setActive(false);
}

// The dialog starts hidden and is returned so that the caller can hand it to the list. Its buttons
// only call that list and do not close the dialog themselves, so showing and hiding it is the
// list's task.
GameObject& buildDeleteConfirmation(GameObject& canvas, PopulateUpgrades& list) {
    Image& back = ui::panel(canvas, "DeleteConfirmationDialog", at(0.5f, 0.5f, 0.0f, 0.0f, 560.0f, 250.0f), ui::DIALOG);
    GameObject& dialog = back.gameObject();
    ui::label(dialog, "Title", at(0.5f, 1.0f, 0.0f, -22.0f, 520.0f, 40.0f), "Delete this system?", 30);
    ui::label(dialog, "Text", at(0.5f, 1.0f, 0.0f, -72.0f, 520.0f, 70.0f),
              "Its file and its picture are removed from this device.", 20, TextAnchor::MiddleCenter, ui::MUTED);
    // Centres at -95 and 95 with a width of 170 put the buttons at -180 to -10 and 10 to 180, a
    // gap of 20.
    Button& confirm = ui::dialogButton(dialog, "ConfirmButton", at(0.5f, 0.0f, -95.0f, 22.0f, 170.0f, 56.0f), "Delete");
    confirm.onClick.addListener(list, [&list] { list.deleteSaveGameConfirmed(); });
    Button& cancel = ui::dialogButton(dialog, "CancelButton", at(0.5f, 0.0f, 95.0f, 22.0f, 170.0f, 56.0f), "Cancel");
    cancel.onClick.addListener(list, [&list] { list.hideDeleteSaveGameConfirmation(); });
    dialog.setActive(false);
    return dialog;
}

}  // namespace

void buildUpgradesScreen() {
    const MenuScreenCanvas screen = buildMenuScreenCanvas();
    GameObject& canvas = screen.canvas;
    NavigationMB& navigation = screen.navigation;
    const Tabs tabs = buildTabBar(canvas, navigation);

    Image& frameBack = ui::panel(canvas, "Frame", at(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    GameObject& frame = frameBack.gameObject();
    // The top edge lies 24 + 54 = 78 below the canvas top: margin, bar and another margin. The
    // bottom keeps ui::MESSAGE_BAND free.
    stretch(frame, {MARGIN, ui::MESSAGE_BAND}, {-MARGIN, -2.0f * MARGIN - BAR_HEIGHT});
    // One text shared by the three system lists; the achievements list is not given it.
    Text& nothingHere = ui::label(frame, "NothingHereText", at(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f), "", 24);
    stretch(nothingHere.gameObject(), {40.0f, 40.0f}, {-40.0f, -40.0f});

    GameObject& scrollable = buildScrollList(frame);
    // The ScrollRect sits on the parent of the object that holds the items. Clamped makes
    // scrolling stop at the ends instead of springing back.
    scrollable.parent()->getComponent<ScrollRect>()->movementType = ScrollRect::MovementType::Clamped;

    PopulateUpgrades& local = scrollable.addComponent<PopulateUpgrades>();
    // Every call builds a new item, so this is a factory and not a shared template object.
    local.scrollableItemTemplate = [] { return &systemItem(); };
    local.templateSize = SYSTEM_ITEM_SIZE;
    local.nothingHereText = &nothingHere;
    // Gaps of at least 70 keep every item clear of the column of search buttons on the right,
    // which the lists' offset of -60 makes room for.
    local.minDistance = 70;
    local.topAndBottomDistance = 10;

    PopulateUpgradesOnline& online = scrollable.addComponent<PopulateUpgradesOnline>();
    PopulateUpgradesLeaderboard& ranking = scrollable.addComponent<PopulateUpgradesLeaderboard>();
    // Copies from the local list, so its settings must be complete before this loop; a later
    // change to them would not reach these two.
    for (PopulateUpgradesOnline* list : {&online, static_cast<PopulateUpgradesOnline*>(&ranking)}) {
        list->scrollableItemTemplate = local.scrollableItemTemplate;
        list->templateSize = local.templateSize;
        list->nothingHereText = &nothingHere;
        list->minDistance = local.minDistance;
        list->topAndBottomDistance = local.topAndBottomDistance;
        list->scrollRect = scrollable.parent()->getComponent<ScrollRect>();
    }
    buildSideColumn(frame, online, ranking);

    // No minimum distance is set here, so this list keeps the default of its class.
    PopulateAchievements& achievements = scrollable.addComponent<PopulateAchievements>();
    achievements.scrollableItemTemplate = [] { return &achievementItem(); };
    achievements.templateSize = ACHIEVEMENT_ITEM_SIZE;
    achievements.topAndBottomDistance = 10;
    achievements.achievementLockedImage = achievementLockedPicture();
    achievements.achievementUnlockedImage = achievementUnlockedPicture();

    // Tab images and lists belong together in pairs, so a new tab needs both its image and its
    // list set here.
    AutoPopulateOnOpenUpgrades& open = scrollable.addComponent<AutoPopulateOnOpenUpgrades>();
    open.upgradesMySystemsButton = tabs.mySystems;
    open.upgradesSearchOnlineButton = tabs.online;
    open.upgradesLeaderboardButton = tabs.leaderboard;
    open.upgradesAchievementsButton = tabs.achievements;
    open.buttonSelectedColor = TAB_SELECTED;
    open.localList = &local;
    open.onlineList = &online;
    open.leaderboardList = &ranking;
    open.achievementsList = &achievements;

    // Only the local list gets the dialog, as only its systems are files on this device.
    local.deleteConfirmationDialog = &buildDeleteConfirmation(canvas, local);
    GameObject& loading = buildLoadingIndicator(canvas);
    for (PopulateUpgrades* list : {&local, static_cast<PopulateUpgrades*>(&online), static_cast<PopulateUpgrades*>(&ranking)})
        list->loadingAnimationImage = &loading;
    buildToastField(canvas);
    // Buttons are referred to by object name, so renaming one above means changing it here too.
    // All nine exist by this point.
    addButtonKeys(canvas, {{"MySystemsTab", {"1"}, "1", "The systems saved on this device"},
                           {"SearchOnlineTab", {"2"}, "2", "Find systems others shared"},
                           {"LeaderboardTab", {"3"}, "3", "The systems with the most likes"},
                           {"AchievementsTab", {"4"}, "4", "Your achievements and progress"},
                           {"SearchMySystemsButton", {"m"}, "M", "Your own uploads"},
                           {"SearchRandomSystemButton", {"r"}, "R", "One system at random"},
                           {"PreviousPageButton", {"left"}, "Left", "The page before"},
                           {"NextPageButton", {"right"}, "Right", "The next page"},
                           {"BackButton", {}, "Esc", "Back to the main screen"}});
}

}  // namespace orbavel::screens
