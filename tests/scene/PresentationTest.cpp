// The three small presentation components: background fitting, billboards, appearing images.
#include <cmath>

#include "engine/Display.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scene/AppearScript.h"
#include "scene/BackgroundScaler.h"
#include "scene/CameraFacingBillboard.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class Presentation : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        // The expected background width uses this 16:9 ratio, so the size is fixed here and not
        // left to a default.
        Display::setSize(1280, 720);
        GameObject& camera = GameObject::create("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<Camera>().fieldOfView = 60.0f;
        // The tests measure from this point: a picture at z 900 is 1000 away, and a sign at z -100
        // stands exactly beside the camera.
        camera.transform().setPosition({0.0f, 0.0f, -100.0f});
    }
};

TEST_F(Presentation, BackgroundFillsTheViewAtItsDepth) {
    GameObject& picture = GameObject::create("Background");
    picture.transform().setPosition({0.0f, 0.0f, 900.0f});
    // A picture 2 wide and 1 high needs half the view's width as its x scale but the full height
    // as its y scale: 1154.7 * 16 / 9 / 2 is about 1026.4, against 1154.7.
    picture.addComponent<BackgroundScaler>().pictureSize = {2.0f, 1.0f};
    runFrames(1);
    const float h = 2.0f * 1000.0f * std::tan(glm::radians(30.0f));  // 1154.7
    const Vector3 scale = picture.transform().localScale();
    EXPECT_NEAR(scale.x, h * (1280.0f / 720.0f) / 2.0f, 0.01f);
    EXPECT_NEAR(scale.y, h, 0.01f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

TEST_F(Presentation, BillboardTurnsTowardsTheCameraKeepingItsUp) {
    GameObject& sign = GameObject::create("Sign");
    sign.transform().setPosition({100.0f, 0.0f, -100.0f});
    sign.addComponent<CameraFacingBillboard>();
    runFrames(1);
    // From (100, 0, -100) to the camera at (0, 0, -100) the direction is (-100, 0, 0), which
    // normalises to (-1, 0, 0).
    EXPECT_NEAR(glm::distance(sign.transform().forward(), Vector3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(sign.transform().up(), Vector3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(Presentation, LoadingTextStartsOnceEveryImageHasAppeared) {
    GameObject& text = GameObject::create("LoadingText");
    Animator& animation = text.addComponent<Animator>();
    std::vector<Image*> images;
    for (const char* name : {"A", "B", "C"}) {
        GameObject& image = GameObject::create(name);
        image.addComponent<RectTransform>();
        images.push_back(&image.addComponent<Image>());
        image.addComponent<AppearScript>().loadingTextAnimation = &animation;
    }
    // One frame is enough for the three scripts to enter the shared list, and too short for an
    // image to become opaque.
    runFrames(1);
    EXPECT_EQ(AppearScript::appearing.size(), 3u);
    for (const Image* image : images) EXPECT_LT(image->color.a, 1.0f);
    // At most 2 s of delay and 1 / 0.6 s of rising.
    int frames = 0;
    // The longest case is about 3.7 s, or 220 frames at 60 per second, so the limit of 240 leaves
    // a small margin. The limit also ends the loop if the trigger never comes, and the check after
    // it tells the two cases apart.
    while (!animation.isTriggerSet("isLoading") && frames < 60 * 4) {
        runFrames(1);
        ++frames;
    }
    EXPECT_TRUE(animation.isTriggerSet("isLoading"));
    EXPECT_GT(frames, 60);  // not before the first image could have finished
    for (const Image* image : images) EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(AppearScript::appearing.empty());
}

}  // namespace
}  // namespace orbavel
