/*
 * Checks the camera's conversions between screen and world, its picking rays and its visibility
 * test on a 1280 by 720 display. The fixture puts one camera at z = -100 looking along +z, so an
 * unrotated view has depth z + 100. Screen points carry pixels in x and y, with y growing upwards,
 * and depth in z. Projection, its inverse and the rays must agree with one another, which the
 * tests show by going from one to the other and back.
 */
#include "engine/render/Camera.h"

#include "engine/Contacts.h"
#include "engine/ContactSphere.h"
#include "engine/Display.h"
#include "Near.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using testing::expectNear;


class CameraTest : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        Display::setSize(1280, 720);
        GameObject& object = GameObject::create("Camera");
        object.transform().setPosition({0, 0, -100});
        camera = &object.addComponent<Camera>();
        camera->fieldOfView = 60.0f;
        camera->farClipPlane = 10000.0f;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    // The origin is straight ahead at depth 100, so it lands in the middle of the screen.
    expectNear(camera->worldToScreenPoint({0, 0, 0}), {640, 360, 100}, 1e-2f);
    // At depth d the half height of the view is d·tan(30°).
    const float halfHeight = 100.0f * std::tan(glm::radians(30.0f));
    // The half height is about 57.7, which reaches the top edge; the aspect ratio of 16:9 widens
    // it to about 102.6 for the right edge.
    expectNear(camera->worldToScreenPoint({0, halfHeight, 0}), {640, 720, 100}, 1e-2f);
    expectNear(camera->worldToScreenPoint({halfHeight * 1280.0f / 720.0f, 0, 0}), {1280, 360, 100}, 1e-2f);

    // A turned camera keeps the round trip from passing on axis-aligned arithmetic alone.
    camera->transform().setRotation(Math::euler({20, 35, 0}));
    const Vector3 screens[] = {{0, 0, 50}, {640, 360, 1000}, {1200, 100, 3}, {17, 700, 5000}};
    for (const Vector3& screen : screens) {
        SCOPED_TRACE(::testing::Message() << screen.x << " " << screen.y << " " << screen.z);
        const Vector3 world = camera->screenToWorldPoint(screen);
        expectNear(camera->worldToScreenPoint(world), screen, 0.05f);
        // The third screen value is depth along the view direction, not distance from the camera;
        // the two differ away from the screen's centre.
        EXPECT_NEAR(glm::dot(world - camera->transform().position(), camera->transform().forward()), screen.z, 0.05f);
    }
}

TEST_F(CameraTest, RayThroughAScreenPointHitsWhatIsDrawnThere) {
    GameObject& target = GameObject::create("Target");
    target.transform().setPosition({30, -20, 400});
    target.transform().setLocalScale(Vector3(4.0f));
    target.addComponent<ContactSphere>();
    const Vector3 screen = camera->worldToScreenPoint(target.transform().position());
    const auto hit = Contacts::raycast(camera->screenPointToRay({screen.x, screen.y}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->object(), &target);
    // At depth 500 a pixel covers about 0.8 units, so 40 pixels move the ray about 32 units aside,
    // far beyond the target's radius of 2.
    EXPECT_FALSE(Contacts::raycast(camera->screenPointToRay({screen.x + 40, screen.y})).has_value());
}

TEST_F(CameraTest, FrustumTestCountsPartlyVisibleSpheres) {
    struct Row { const char* what; Vector3 center; float radius; bool seen; };
    // About 513. The edge rows put the centre 5 units past it, roughly 3.5 from the slanted plane,
    // so radius 1 stays outside and radius 10 reaches in. The far row has depth 10100, and its
    // nearest point at 10090 is still beyond 10000.
    const float edge = 500.0f * std::tan(glm::radians(30.0f)) * 1280.0f / 720.0f;  // right edge at depth 500
    const Row rows[] = {
        {"ahead", {0, 0, 400}, 1, true},
        {"behind", {0, 0, -300}, 10, false},
        {"just past the right edge", {edge + 5, 0, 400}, 1, false},
        {"overlapping the right edge", {edge + 5, 0, 400}, 10, true},
        {"beyond the far plane", {0, 0, 10000}, 10, false},
        {"straddling the near plane", {0, 0, -100}, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(camera->seesSphere(row.center, row.radius), row.seen);
    }
    GameObject& body = GameObject::create("Body");
    body.transform().setPosition({0, 0, 400});
    EXPECT_TRUE(Camera::isSeenByAnyCamera(body));
    // A disabled camera sees nothing for this query, though the body has not moved.
    camera->setEnabled(false);
    EXPECT_FALSE(Camera::isSeenByAnyCamera(body));
}

}  // namespace
}  // namespace orbavel
