// The Add menu's launch arrow as the player sees it: turned with the drag (not its bounding box),
// and stretched along it with the head keeping its shape.
#include <gtest/gtest.h>

#include "FrameCheck.h"
#include "HeadlessGl.h"
#include "desktop/FrameReadback.h"
#include "desktop/UiGatherer.h"
#include "desktop/UiRenderer.h"
#include "engine/Display.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "screens/UiKit.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

namespace ui = screens::ui;

constexpr int SIZE = 400;

class LaunchArrowTest : public orbavel::testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        Display::setSize(SIZE, SIZE);
        window = orbavel::testing::openHeadlessWindow(SIZE, SIZE);
        renderer = std::make_unique<UiRenderer>(window->dialect(), textures, nullptr);
        // As the game builds it: 200 x 34 from its pivot at the middle of its start.
        GameObject& layer = ui::canvas("ArrowCanvas", 1, false);
        arrow = &ui::panel(layer, "AddArrow", ui::at(0.0f, 0.5f, 0.0f, 0.0f, 200.0f, 34.0f), Color(1.0f));
        arrow->sprite = ui::picture("UI_ARROW");
        gatherUi();  // the front end has placed the canvas before the first drag, as in the game
    }
    // Pixels from the bottom-left; the arrow starts at (40, 200).
    RgbImage draw(float degrees, float stretch) {
        Transform& shape = arrow->transform();
        shape.setLocalScale({stretch, 1.0f, 1.0f});
        shape.setPosition({40.0f, 200.0f, 0.0f});
        shape.setEulerAngles({0.0f, 0.0f, degrees});
        World::runFrame();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->draw(gatherUi(), SIZE, SIZE);
        return readFrame(SIZE, SIZE);
    }
    static bool drawn(const RgbImage& frame, int x, int yFromBottom) {
        const Rgb c = pixelAt(frame, x, SIZE - 1 - yFromBottom);
        return c.r + c.g + c.b > 60;
    }
    std::unique_ptr<DesktopWindow> window;
    GlTextures textures;
    std::unique_ptr<UiRenderer> renderer;
    Image* arrow = nullptr;
};

TEST_F(LaunchArrowTest, TurnsWithTheDragInsteadOfFillingItsBoundingBox) {
    const RgbImage frame = draw(45.0f, 1.0f);
    // 200 long at 45 degrees: from (40, 200) to about (181, 341).
    EXPECT_TRUE(drawn(frame, 40 + 70, 200 + 70)) << "along the diagonal";
    EXPECT_TRUE(drawn(frame, 40 + 130, 200 + 130)) << "the head";
    EXPECT_FALSE(drawn(frame, 40 + 130, 200 + 20)) << "a corner of its bounding box";
    EXPECT_FALSE(drawn(frame, 40 + 20, 200 + 130));
}

TEST_F(LaunchArrowTest, StretchingLengthensTheShaftAndKeepsTheHead) {
    // Columns of the unturned arrow whose drawn height is more than the shaft's: the head.
    auto measure = [&](float stretch) {
        const RgbImage frame = draw(0.0f, stretch);
        int first = SIZE, last = -1, head = 0;
        for (int x = 0; x < SIZE; ++x) {
            int high = 0;
            for (int y = 200 - 20; y <= 200 + 20; ++y) high += drawn(frame, x, y) ? 1 : 0;
            if (high == 0) continue;
            first = std::min(first, x), last = std::max(last, x);
            if (high > 16) ++head;
        }
        return std::tuple{last - first + 1, head};
    };
    const auto [shortLength, shortHead] = measure(1.0f);
    const auto [longLength, longHead] = measure(1.6f);
    EXPECT_NEAR(shortLength, 197, 4) << "the picture's clear margins: a pixel or two";
    EXPECT_NEAR(longLength, 317, 4) << "the drag stretches it";
    EXPECT_GT(shortHead, 10) << "a head wider than the shaft";
    EXPECT_NEAR(longHead, shortHead, 1) << "the head keeps its shape";
}

}  // namespace
}  // namespace orbavel::desktop
