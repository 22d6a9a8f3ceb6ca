/*
 * Drives a tutorial pager built by hand through taps, drags and direct calls, and checks page
 * number, label, buttons and strip position. A page change takes effect at once, while the strip
 * glides after it, so positions are read only after settling. The last two tests leave the pager
 * alone and check when the tutorial and its help toggle open by themselves, which depends on the
 * login count and a setting in the profile.
 */
#include "scene/TutorialScrollController.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "profile/ModuleGameDataManager.h"
#include "scene/TutorialDisplayController.h"
#include "scene/TutorialEnableOnFirstRun.h"

namespace orbavel {
namespace {

using M = ModuleGameDataManager;

// Pages of 1000 × 500 at the screen's centre (x 140 to 1140), 5 apart, as the tutorial popup has them.
class TutorialTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Sets up the profile before components run; the tests read the completed tutorial from it
        // and write the login count and the setting to it.
        M::init();
        GameObject& view = element("Pager", {640, 360}, {1000, 500});
        view.addComponent<RectMask>();
        GameObject& strip = GameObject::create("Content", &view);
        content = &strip.addComponent<RectTransform>();
        ScrollRect& scroll = view.addComponent<ScrollRect>();
        scroll.content = content;
        scroll.vertical = false;
        // Without inertia the strip does not coast after a release, so the only movement left is
        // the pager's own glide.
        scroll.inertia = false;
        pager = &view.addComponent<TutorialScrollController>();
        label = &element("Label", {640, 650}, {300, 40}).addComponent<Text>();
        previous = &element("Previous", {200, 60}, {150, 50}).addComponent<Button>();
        next = &element("Next", {1080, 60}, {150, 50}).addComponent<Button>();
        pager->pageNumberLabel = label;
        pager->previousButton = previous;
        pager->nextButton = next;
        // The strip is created empty; after this frame it holds its eight pages, and label and
        // buttons show page 1. The pager's references are therefore set before it.
        runFrames(1);
    }
    float contentX() { return content->anchoredPosition().x; }
    // The tutorial's popups with the controller that opens them by itself, as the main screen has them.
    struct Popups {
        GameObject* popups;
        GameObject* host;
    };
    static Popups addTutorialPopups() {
        GameObject& popups = GameObject::create("TutorialPopups");
        GameObject& host = GameObject::create("Host");
        // The controller sits on an object of its own, apart from the popups whose active state it
        // decides.
        host.addComponent<TutorialDisplayController>().tutorialPopups = &popups;
        return {&popups, &host};
    }
    static void removeTutorialPopups(Popups added) {
        GameObject::destroy(added.popups);
        GameObject::destroy(added.host);
        // Destroyed objects go at the end of a frame, so this one clears them before the next pair
        // is added.
        runFrames(1);
    }
    // Pages glide at 10 per second: a second settles any glide.
    static void settle() { runFrames(60); }
    void showPage(int page) {
        pager->showScreen(page);
        settle();
    }
    RectTransform* content = nullptr;
    TutorialScrollController* pager = nullptr;
    Text* label = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
};

TEST_F(TutorialTest, EightPagesInAStripWhoseGlideTargetsCentreEachPage) {
    ASSERT_EQ(content->gameObject().children().size(), 8u);
    EXPECT_EQ(content->gameObject().children()[0]->name(), "Tutorial1");
    EXPECT_EQ(content->gameObject().children()[7]->name(), "Tutorial8");
    // One step is 1000 + 5 = 1005. The middle of eight pages lies at 4.5, so page 1 is 3.5 steps
    // to the left of it, at -3517.5, and page 8 as far to the right. The strip moves by the
    // opposite amount to bring a page to the centre.
    EXPECT_FLOAT_EQ(pager->getPagePosition(1).x, -1005.0f * 3.5f);
    EXPECT_FLOAT_EQ(pager->getPagePosition(8).x, 1005.0f * 3.5f);
    EXPECT_FLOAT_EQ(contentX(), 1005.0f * 3.5f) << "page 1 at the start";
    for (int page : {1, 4, 8}) {
        SCOPED_TRACE(page);
        showPage(page);
        EXPECT_FLOAT_EQ(contentX(), -pager->getPagePosition(page).x);
        EXPECT_FALSE(pager->isLerping);
        // Pages count from 1 and children from 0. A centred page starts at 640 - 500 = 140.
        const Rect shown = RectTransform::of(content->gameObject().children()[page - 1])->screenRect();
        EXPECT_NEAR(shown.x, 140.0f, 0.01f);
        EXPECT_NEAR(shown.width, 1000.0f, 0.01f);
    }
}

TEST_F(TutorialTest, ButtonsStepOnePageAndAreUnusableAtTheEnds) {
    EXPECT_EQ(label->text, "How to play 1/8");
    EXPECT_FALSE(previous->interactable);
    EXPECT_TRUE(next->interactable);
    // The centre of the Next button; the later tap at (200, 60) hits Previous.
    tap({1080, 60});
    settle();
    EXPECT_EQ(label->text, "How to play 2/8");
    EXPECT_TRUE(previous->interactable);
    EXPECT_FLOAT_EQ(contentX(), -pager->getPagePosition(2).x);
    tap({200, 60});
    settle();
    EXPECT_EQ(pager->currentPageNumber, 1);
    showPage(8);
    EXPECT_FALSE(next->interactable);
    // Both requests lead outside pages 1 to 8 and are ignored: neither clamps to an end nor wraps
    // round.
    pager->showNextScreen();
    pager->showScreen(0);
    EXPECT_EQ(pager->currentPageNumber, 8);
    EXPECT_EQ(label->text, "How to play 8/8");
}

TEST_F(TutorialTest, OnlyReachingTheLastPageCompletesTheTutorial) {
    // Six steps from page 1 to page 7. No frame runs in this test, so completion is recorded by
    // the call itself and not at the end of the glide.
    for (int page = 2; page <= 7; ++page) pager->showNextScreen();
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_TUTORIAL_COMPLETED), 0);
    pager->showNextScreen();
    EXPECT_EQ(M::getPlayerStatisticIfAvailable(M::PLAYER_STAT_TUTORIAL_COMPLETED), 1);
    EXPECT_TRUE(M::getAchievements()[7].IsCompleted) << "F06 Great Start!";
}

TEST_F(TutorialTest, AQuickShortSwipeTurnsOnePageAndStopsAtTheLast) {
    showPage(3);
    // 150 is far less than half a step, so by distance alone the strip would return to page 3; the
    // speed of the swipe turns the page.
    drag({700, 360}, {550, 360}, 6);  // 150 to the left in a tenth of a second
    settle();
    EXPECT_EQ(pager->currentPageNumber, 4);
    showPage(8);
    drag({700, 360}, {550, 360}, 6);
    settle();
    EXPECT_EQ(pager->currentPageNumber, 8);
    drag({550, 360}, {700, 360}, 6);  // and to the right goes back
    settle();
    EXPECT_EQ(pager->currentPageNumber, 7);
}

TEST_F(TutorialTest, ASlowDragSnapsToTheNearerPage) {
    struct Row { float dragged; int page; };
    // Half a step is 502.5, so 520 passes the midpoint to page 5, while 480 falls short and
    // returns to page 4.
    const Row rows[] = {{-520.0f, 5}, {-480.0f, 4}, {-60.0f, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dragged);
        // Each row needs page 4 as its start, and the first row ends on page 5.
        showPage(4);
        drag({900, 360}, {900 + row.dragged, 360}, 40);  // two thirds of a second
        settle();
        EXPECT_EQ(pager->currentPageNumber, row.page);
        EXPECT_FLOAT_EQ(contentX(), -pager->getPagePosition(row.page).x);
    }
}

TEST_F(TutorialTest, HelpOpensByItselfOnlyDuringTheFirstRuns) {
    struct Row { int logins; const char* showTutorial; bool forced; };
    const Row rows[] = {{0, "true", true}, {1, "true", true}, {2, "true", false}, {0, "false", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.logins << " logins, showTutorial " << row.showTutorial);
        // Neighbouring rows differ in their login count. The tutorial opens by itself once per
        // start, and a changed count is what makes the next row a new start.
        M::setPlayerStatistics(M::PLAYER_STAT_PLAYER_LOGINS, row.logins);
        M::setUserDataValue(M::USER_DATA_SHOW_TUTORIAL_ID, row.showTutorial);
        const Popups added = addTutorialPopups();
        GameObject& help = element("HelpToggle", {60, 400}, {100, 40});
        Toggle& toggle = help.addComponent<Toggle>();
        int switchedOn = 0;
        // Added before the first frame, in which the help component may switch the toggle on, so
        // that change is heard. A change to off adds 0.
        toggle.onValueChanged.addListener([&switchedOn](bool on) { switchedOn += on; });
        help.addComponent<TutorialEnableOnFirstRun>();
        runFrames(1);
        EXPECT_EQ(added.popups->activeSelf(), row.forced);
        EXPECT_EQ(toggle.isOn(), row.forced);
        EXPECT_EQ(switchedOn, row.forced ? 1 : 0) << "switched on with its handlers";
        // The frame run by removeTutorialPopups completes this destruction too, so the toggle is
        // gone before switchedOn, which its listener refers to, leaves scope.
        GameObject::destroy(&help);
        removeTutorialPopups(added);
    }
}

// Coming back to Main in the same start (from the game, the skins) must not cover its buttons with
// the tutorial again; the next start opens it once more.
TEST_F(TutorialTest, TheTutorialOpensByItselfOncePerStart) {
    // Stands for one visit to Main: new popups, one frame to decide, then removal. The state is
    // read before the popups are destroyed.
    const auto opens = [] {
        const Popups added = addTutorialPopups();
        runFrames(1);
        const bool shown = added.popups->activeSelf();
        removeTutorialPopups(added);
        return shown;
    };
    M::setPlayerStatistics(M::PLAYER_STAT_PLAYER_LOGINS, 0);
    EXPECT_TRUE(opens()) << "the first visit of a first start";
    EXPECT_FALSE(opens()) << "a return in the same start";
    // Raising the count stands for the next start within one process. Both 0 and 1 belong to the
    // first runs, so only the repeated visit can keep the tutorial closed.
    M::setPlayerStatistics(M::PLAYER_STAT_PLAYER_LOGINS, 1);
    EXPECT_TRUE(opens()) << "the second start";
    EXPECT_FALSE(opens());
}

}  // namespace
}  // namespace orbavel
