/*
 * Checks what a finger on the scene does in the Remove and Options menus, and that touching it
 * calls the fade script. Each test sends touches frame by frame to one controller and reads the
 * result from the list of bodies, a recording callback or a counter.
 */
#include "engine/ui/Toggle.h"
#include "scene/SceneTest.h"

namespace orbavel {
namespace {

// Screen x of a world point on the pivot's plane (the camera looks along +z at depth 5000).
float screenXOf(float worldX) { return testing::SCREEN_CENTRE.x + worldX / (2.0f * 5000.0f * 0.57735027f / 720.0f); }

class CameraTouchMenusTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        controller = &makeController();
    }
    CameraTouchManager* controller = nullptr;
};

TEST_F(CameraTouchMenusTest, SlidingInTheRemoveMenuErasesEveryBodyCrossed) {
    MenuManager::setActiveMenu(Menu::Remove);
    addBody(100.0f, {-2000.0f, 0.0f, 0.0f});
    addBody(100.0f, {2000.0f, 0.0f, 0.0f});
    // Lies about 249 pixels above the finger's path, so it must survive.
    Planet* above = addBody(100.0f, {0.0f, 2000.0f, 0.0f});
    down(0, {screenXOf(-2500.0f), 360.0f});
    // Steps of 100 units, about 12.5 pixels, bring the finger over the two bodies on its line
    // instead of jumping across them.
    for (float x = -2500.0f; x <= 2500.0f; x += 100.0f) move(0, {screenXOf(x), 360.0f});
    up(0, {screenXOf(2500.0f), 360.0f});
    runFrames(1);
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    EXPECT_EQ(PlanetsModel::planets.front(), above);
    EXPECT_EQ(cameraTransform().rotation(), Math::IDENTITY);  // erasing does not rotate
}

TEST_F(CameraTouchMenusTest, OptionsSelectionOpensTheBodyUnderTheFinger) {
    MenuManager::setActiveMenu(Menu::Options);
    Planet* body = addBody(1000.0f, {0.0f, 0.0f, 0.0f});
    // Collects one entry per call, so the number of openings can be compared and not just whether
    // one happened.
    std::vector<Planet*> opened;
    Toggle& toggle = GameObject::create("SinglePlanetOptionsToggle").addComponent<Toggle>();
    toggle.setIsOn(true);
    MenuManager::SinglePlanetOptionsToggle = &toggle;
    MenuManager::SinglePlanetOptionsDialog = &GameObject::create("SinglePlanetOptions");
    MenuManager::singlePlanetOptionsOpener = [&](Planet& planet) { opened.push_back(&planet); };
    tap({100.0f, 100.0f});  // empty space: nothing to open
    EXPECT_TRUE(opened.empty());
    down(0, testing::SCREEN_CENTRE);
    up(0, testing::SCREEN_CENTRE);
    EXPECT_EQ(opened, (std::vector<Planet*>{body, body}));  // every frame of the touch
}

TEST_F(CameraTouchMenusTest, EveryFrameWithAFingerDownKeepsTheMenuBarShown) {
    int resets = 0;
    controller->fadeScript = [&] { ++resets; };
    // Frames without touches must leave the counter at 0.
    runFrames(3);
    EXPECT_EQ(resets, 0);
    dragAndRelease(testing::SCREEN_CENTRE, testing::SCREEN_CENTRE + Vector2(50.0f, 0.0f));
    EXPECT_EQ(resets, 6);  // down, four moves, up
}

}  // namespace
}  // namespace orbavel
