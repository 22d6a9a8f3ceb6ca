// The splash screen's system and the live system behind Main are composed for landscape; on every
// window shape the game supports, an upright phone's too, they stay in view.
#include <cmath>

#include "engine/Display.h"
#include "engine/render/Camera.h"
#include "screens/GameSceneTest.h"
#include "screens/LandscapeFraming.h"

namespace orbavel {
namespace {

class ShowcaseFraming : public testing::GameSceneTest {
protected:
    // Whether the object's centre is drawn inside the window, margin pixels clear of its edges.
    static bool inView(std::string_view path, float margin) {
        const Vector3 at = Camera::main()->worldToScreenPoint(object(path).transform().position());
        return at.z > 0.0f && at.x >= margin && at.x <= Display::width() - margin && at.y >= margin &&
               at.y <= Display::height() - margin;
    }
};

TEST_F(ShowcaseFraming, TheSplashSystemAndMainsSunStayInViewOnEveryWindow) {
    struct WindowSize {
        int width, height;
    };
    for (const WindowSize size : {WindowSize{1280, 720}, {1920, 1080}, {800, 600}, {720, 1280}}) {
        SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
        Display::setSize(size.width, size.height);
        openScreen("SplashScreen");
        for (const char* body : {"/Sun", "/Ember", "/Tide", "/Earthlike", "/Banded"}) EXPECT_TRUE(inView(body, 20.0f)) << body;
        openScreen("Main");
        EXPECT_TRUE(inView("/MenuSun", 40.0f));
    }
}

TEST_F(ShowcaseFraming, OnlyWindowsNarrowerThanLandscapeWidenTheView) {
    EXPECT_FLOAT_EQ(screens::LandscapeFraming::fieldOfViewFor(50.0f, 16.0f / 9.0f), 50.0f);
    EXPECT_FLOAT_EQ(screens::LandscapeFraming::fieldOfViewFor(50.0f, 21.0f / 9.0f), 50.0f);
    EXPECT_FLOAT_EQ(screens::LandscapeFraming::fieldOfViewFor(50.0f, 4.0f / 3.0f), 50.0f);
    // Upright 9:16: the view keeps KEPT_WIDTH of the landscape view's width across.
    const float upright = screens::LandscapeFraming::fieldOfViewFor(50.0f, 9.0f / 16.0f);
    const float across = std::tan(glm::radians(upright) / 2.0f) * 9.0f / 16.0f;
    EXPECT_NEAR(across, std::tan(glm::radians(25.0f)) * 16.0f / 9.0f * screens::LandscapeFraming::KEPT_WIDTH, 1e-5f);
    EXPECT_FLOAT_EQ(screens::LandscapeFraming::fieldOfViewFor(50.0f, 0.0f), 50.0f);
}

}  // namespace
}  // namespace orbavel
