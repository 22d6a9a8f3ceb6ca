#include "desktop/FrameGraph.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class FrameGraphTest : public orbavel::testing::OrbavelTest {
protected:
    static void closeFrame(FrameTimes::Split split) {
        FrameTimes::current = split;
        FrameTimes::endFrame();
    }
    static float& part(FrameTimes::Split& split, FramePart which) { return split[static_cast<std::size_t>(which)]; }
};

TEST_F(FrameGraphTest, GameWorkIsEveryPartButTheDriversAveragedOverTheShownFrames) {
    FrameTimes::Split a{}, b{};
    part(a, FramePart::ModelStep) = 2.0f;
    part(a, FramePart::DrawPreparation) = 4.0f;
    part(a, FramePart::RestOfFrame) = 1.0f;
    part(a, FramePart::DrawSubmission) = 100.0f;
    part(a, FramePart::Swap) = 2.0f;
    part(b, FramePart::Contacts) = 3.0f;
    part(b, FramePart::DrawSubmission) = 60.0f;
    closeFrame(a);
    closeFrame(b);
    const FrameGraph::Averages mean = FrameGraph::averages(FrameGraph::BARS);
    EXPECT_FLOAT_EQ(mean.gameWork, (2.0f + 4.0f + 1.0f + 3.0f) / 2.0f);
    EXPECT_FLOAT_EQ(mean.driver, (100.0f + 2.0f + 60.0f) / 2.0f);
    EXPECT_FLOAT_EQ(mean.parts[static_cast<std::size_t>(FramePart::Contacts)], 1.5f);
    EXPECT_FLOAT_EQ(FrameGraph::averages(1).gameWork, 3.0f) << "the newest frame alone";
}

// On a narrow screen the top buttons wrap into a second row; the graph goes below it.
TEST_F(FrameGraphTest, StaysBelowTheButtonsAlongTheTop) {
    Display::setSize(720, 1280);
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<RectTransform>();
    canvas.addComponent<Canvas>();
    GameObject& button = GameObject::create("Menu", &canvas);
    auto& rect = button.addComponent<RectTransform>();
    rect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.setPivot({1.0f, 1.0f});
    rect.setSizeDelta({300.0f, 48.0f});
    rect.setAnchoredPosition({-16.0f, -72.0f});  // the second row: its bottom edge 120 pixels from the top
    button.addComponent<Image>();
    button.addComponent<Button>();
    World::runFrame();
    closeFrame({});

    UiDrawList items;
    FrameGraph::appendTo(items, 720, 1280);
    ASSERT_FALSE(items.empty());
    float highest = 0.0f;
    for (const UiItem& item : items) {
        if (const auto* quad = std::get_if<UiQuad>(&item)) highest = std::max(highest, quad->rect.y + quad->rect.w);
        else highest = std::max(highest, std::get<UiText>(item).box.origin.y + std::get<UiText>(item).box.size.y);
    }
    EXPECT_LE(highest, 1280.0f - 120.0f);
    EXPECT_GT(highest, 1280.0f - 200.0f) << "right below the buttons, not far down the screen";
}

}  // namespace
}  // namespace orbavel::desktop
