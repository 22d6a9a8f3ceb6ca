/*
 * Checks that the frame rate tag and graph keep clear of a screen's controls. The placement
 * function is tested first on plain rectangles, then the whole overlay on a small canvas with two
 * buttons, and last on the real screens at several window sizes. The overlay is judged by the
 * rectangles of its draw list, in coordinates where y grows upwards from the bottom of the window.
 */
#include "desktop/FrameOverlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "screens/AllScreens.h"
#include "screens/ControlLayout.h"
#include "screens/GameSceneTest.h"

namespace orbavel::desktop {
namespace {

// A quad keeps x, y, width and height in its four components. Text is measured by its whole box,
// even where the glyphs fill less of it.
Rect rectOf(const UiItem& item) {
    if (const auto* quad = std::get_if<UiQuad>(&item)) return {quad->rect.x, quad->rect.y, quad->rect.z, quad->rect.w};
    const TextBox& box = std::get<UiText>(item).box;
    return {box.origin.x, box.origin.y, box.size.x, box.size.y};
}

// Top edge of the highest item, or 0 for an empty list.
float highestEdge(const UiDrawList& items) {
    float highest = 0.0f;
    for (const UiItem& item : items) highest = std::max(highest, rectOf(item).max().y);
    return highest;
}

TEST(FrameOverlayPlace, StepsBelowTheControlsItWouldCover) {
    const auto at = [](float x, float y, float w, float h) { return ShownControl{nullptr, {x, y, w, h}}; };
    // A box 50 tall from `left` to 200 across, as high as 600, kept 8 pixels from every control.
    struct Row {
        const char* name;
        float left;
        std::vector<ShownControl> controls;
        std::optional<float> top;
    };
    // A control pushes the box's top to 8 below its own bottom edge: 560 - 8 = 552. The box then
    // spans 502 to 552 and meets the second control at 510 to 540, so its top moves on to 510 - 8
    // = 502. In the row without room the top would be 30 - 8 = 22 and the bottom 22 - 50 = -28,
    // outside the window, so there is no place. The control beside the column ends at 80, more
    // than 8 short of 100.
    const Row rows[] = {
        {"no controls", 100.0f, {}, 600.0f},
        {"a control beside the column", 100.0f, {at(0.0f, 550.0f, 80.0f, 40.0f)}, 600.0f},
        {"a control well below the box", 100.0f, {at(120.0f, 400.0f, 40.0f, 40.0f)}, 600.0f},
        {"a control in the corner", 100.0f, {at(150.0f, 560.0f, 80.0f, 40.0f)}, 552.0f},
        {"below it a second one", 100.0f, {at(150.0f, 560.0f, 80.0f, 40.0f), at(90.0f, 510.0f, 20.0f, 30.0f)}, 502.0f},
        {"no room below the last control", 100.0f, {at(150.0f, 30.0f, 80.0f, 570.0f)}, std::nullopt},
        {"a column wider than the window", -1.0f, {}, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(topClearOfControls(row.controls, row.left, 200.0f, 50.0f, 600.0f), row.top);
    }
}

class FrameOverlayTest : public orbavel::testing::OrbavelTest {
protected:
    static void addTopRightButton(GameObject& canvas, float fromTop) {
        GameObject& button = GameObject::create("Menu", &canvas);
        auto& rect = button.addComponent<RectTransform>();
        // Anchors and pivot all sit at the top right corner, so the anchored position is the
        // offset between the two corners, and a negative y moves the button down.
        rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rect.setPivot({1.0f, 1.0f});
        rect.setSizeDelta({300.0f, 48.0f});
        rect.setAnchoredPosition({-16.0f, -fromTop});
        button.addComponent<Image>();
        button.addComponent<Button>();
    }
};

// On a narrow screen the top buttons wrap into a second row; the tag and the graph go below it.
TEST_F(FrameOverlayTest, StaysRightBelowTheButtonsAlongTheTop) {
    Display::setSize(720, 1280);
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    addTopRightButton(canvas, 16.0f);
    addTopRightButton(canvas, 72.0f);  // the second row: its bottom edge 120 pixels from the top
    World::runFrame();

    UiDrawList items;
    appendFrameOverlay(items, FrameRateCounter{}, 720, 1280);
    // An empty list would have a highest edge of 0 and pass the next check without anything drawn.
    ASSERT_FALSE(items.empty());
    // Together the two bounds put the top edge above 1140 and no higher than 1160, a gap of less
    // than 20 pixels under the second row.
    EXPECT_LE(highestEdge(items), 1280.0f - 120.0f);
    EXPECT_GT(highestEdge(items), 1280.0f - 140.0f) << "right below the buttons, not far down the screen";
}

// Every screen as it opens, and the game screen with each of its menus open, at the four window
// shapes the game supports: no part of the overlay covers a control or leaves the window.
class FrameOverlayOnScreens : public orbavel::testing::GameSceneTest {
protected:
    // Collects every fault as text instead of stopping at the first, so a failed comparison with
    // "" prints them all. The size given here reaches only the overlay; the window and control
    // checks take none, so the caller sets the display to the same size first.
    static std::string overlayFaults(int width, int height) {
        UiDrawList items;
        appendFrameOverlay(items, FrameRateCounter{}, width, height);
        std::ostringstream faults;
        for (const UiItem& item : items) {
            const Rect r = rectOf(item);
            if (!orbavel::testing::insideWindow(r)) faults << "a box leaves the window at y " << r.y << "\n";
            for (const orbavel::testing::NamedControl& control : orbavel::testing::namedControls())
                if (orbavel::testing::overlaps(r, control.rect)) faults << "covers " << control.path << "\n";
        }
        return faults.str();
    }
};

TEST_F(FrameOverlayOnScreens, CoversNoControlAtAnyWindowSize) {
    struct State {
        std::string screen;
        std::string menu;  // a toggle under /Canvas/Menu, or none
    };
    std::vector<State> states;
    // An empty menu name means the screen is checked as it opens. The game screen comes up once
    // this way and then once for each of its four menus.
    for (const std::string& screen : screens::screenNames()) states.push_back({screen, ""});
    for (const char* menu : {"AddMenuToggle", "RemoveMenuToggle", "RotateMenuToggle", "OptionsMenuToggle"})
        states.push_back({"GameScene", menu});
    constexpr struct {
        int width, height;
    } SIZES[] = {{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}};
    for (const auto& size : SIZES) {
        for (const State& state : states) {
            SCOPED_TRACE(::testing::Message() << state.screen << " " << state.menu << " at " << size.width << "x"
                                              << size.height);
            // The size is set before the screen opens, and the screen is opened before the tap,
            // which needs the toggle to be there.
            Display::setSize(size.width, size.height);
            openScreen(state.screen);
            if (!state.menu.empty()) tap("/Canvas/Menu/" + state.menu);
            runFrames(30);  // panels finish fading in
            EXPECT_EQ(overlayFaults(size.width, size.height), "");
        }
    }
}

}  // namespace
}  // namespace orbavel::desktop
