#include <cmath>

#include "engine/Time.h"
#include "scene/SceneTest.h"

namespace orbavel {
namespace {

// Yaw of the camera's view, degrees; exact enough for fractions of a degree at any distance.
float yawOf(const Transform& camera) {
    const Vector3 f = camera.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class CameraGesturesTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        controller = &makeController();
        MenuManager::setActiveMenu(Menu::Rotate);
    }
    // Both fingers reported, then one frame.
    static void twoFingers(Vector2 one, Vector2 two, bool begin = false) {
        if (begin) {
            Input::fingerDown(1, one);
            Input::fingerDown(2, two);
        } else {
            Input::fingerMove(1, one);
            Input::fingerMove(2, two);
        }
        runFrames(1);
    }
    static void liftAll() {
        for (const Touch& touch : Input::touches()) Input::fingerUp(touch.fingerId, touch.position);
        runFrames(1);
    }
    CameraTouchManager* controller = nullptr;
};

TEST_F(CameraGesturesTest, OneFingerRotatesOnlyBeyondFivePixels) {
    struct Row { float dragPixels; float degrees; };
    // Default sensitivity 2.5: 0.025 x 2.5 = 0.0625 degrees per pixel of the frame's movement.
    const Row rows[] = {{5.0f, 0.0f}, {6.0f, 0.375f}, {-40.0f, -2.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.dragPixels << " pixels");
        controller->resetAllSmoothMoves();
        down(0, testing::SCREEN_CENTRE);
        const float before = yawOf(cameraTransform());
        move(0, testing::SCREEN_CENTRE + Vector2(row.dragPixels, 0.0f));
        EXPECT_NEAR(std::abs(yawOf(cameraTransform()) - before), std::abs(row.degrees), 1e-4f);
        EXPECT_NEAR(glm::distance(cameraTransform().position(), CameraTouchManager::cameraPoint),
                    testing::CAMERA_DISTANCE, 0.05f);  // turned about the pivot
        up(0, testing::SCREEN_CENTRE + Vector2(row.dragPixels, 0.0f));
    }
}

TEST_F(CameraGesturesTest, RotationNeverBanksTheCamera) {
    down(0, testing::SCREEN_CENTRE);
    for (int i = 1; i <= 30; ++i) move(0, testing::SCREEN_CENTRE + Vector2(25.0f * i, 18.0f * i));
    const float roll = cameraTransform().eulerAngles().z;
    EXPECT_TRUE(roll == 0.0f || roll == 180.0f) << roll;
}

TEST_F(CameraGesturesTest, LongPressStopsRotationUntilTheFingerIsLifted) {
    down(0, testing::SCREEN_CENTRE);
    runFrames(96);  // 1.6 s held still
    const Quaternion heldRotation = cameraTransform().rotation();
    const Vector3 heldPosition = cameraTransform().position();
    for (int i = 1; i <= 10; ++i) move(0, testing::SCREEN_CENTRE + Vector2(0.0f, 20.0f * i));
    EXPECT_EQ(cameraTransform().rotation(), heldRotation);
    EXPECT_EQ(cameraTransform().position(), heldPosition);
    up(0, testing::SCREEN_CENTRE);
    runFrames(1);
    down(0, testing::SCREEN_CENTRE);
    move(0, testing::SCREEN_CENTRE + Vector2(40.0f, 0.0f));
    EXPECT_NE(cameraTransform().rotation(), heldRotation);
}

TEST_F(CameraGesturesTest, LongPressGlidesThePivotTowardsTheTouchedBody) {
    Planet* body = addBody(1000.0f, {0.0f, 0.0f, 3000.0f});
    const float radius = 0.5f * body->transform().localScale().x;
    down(0, testing::SCREEN_CENTRE);
    runFrames(91);  // past 1.5 s: the long press begins
    const Vector3 camera = cameraTransform().position();
    const Vector3 start = CameraTouchManager::cameraPoint;
    runFrames(1);
    // 2500 world units a second along the ray through the finger, the camera left in place.
    EXPECT_NEAR(CameraTouchManager::cameraPoint.z - start.z, 2500.0f / 60.0f, 0.01f);
    EXPECT_EQ(cameraTransform().position(), camera);
    runFrames(120);
    EXPECT_NEAR(CameraTouchManager::cameraPoint.z, 3000.0f - radius, 0.05f);  // stops on the surface
    EXPECT_NEAR(CameraTouchManager::cameraPoint.x, 0.0f, 0.01f);
}

TEST_F(CameraGesturesTest, FingerDistanceChangeOverAQuarterOfTheTravelPinches) {
    struct Row { const char* name; float oneMove, twoMove; bool zooms; };
    // Fingers 200 pixels apart both move right: change |d - d0| = |two - one|, travel one + two.
    const Row rows[] = {
        {"exactly a quarter pans", 12.0f, 20.0f, false},
        {"a third zooms", 10.0f, 20.0f, true},
        {"spreading zooms", -10.0f, 10.0f, true},
        {"parallel pans", 30.0f, 30.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        controller->resetAllSmoothMoves();
        const Vector2 one{540.0f, 360.0f}, two{740.0f, 360.0f};
        twoFingers(one, two, true);
        const Vector3 cameraBefore = cameraTransform().position();
        const Vector3 pivotBefore = CameraTouchManager::cameraPoint;
        twoFingers(one + Vector2(row.oneMove, 0.0f), two + Vector2(row.twoMove, 0.0f));
        const float distance = glm::distance(cameraTransform().position(), CameraTouchManager::cameraPoint);
        if (row.zooms) {
            // First frame of a pinch after a clear: judged against 0, so it zooms in.
            const float step = 3.0f * 2.5f * (std::abs(row.oneMove) + std::abs(row.twoMove));
            EXPECT_NEAR(distance, glm::distance(cameraBefore, pivotBefore) - step, 0.01f);
            EXPECT_EQ(CameraTouchManager::cameraPoint, pivotBefore);
        } else {
            // The scene follows the fingers: camera and pivot move together against them.
            const float shift = 5.0f * 2.5f * (row.oneMove + row.twoMove) * -0.5f;
            EXPECT_NEAR(cameraTransform().position().x - cameraBefore.x, shift, 0.01f);
            EXPECT_NEAR(CameraTouchManager::cameraPoint.x - pivotBefore.x, shift, 0.01f);
        }
        liftAll();
        controller->resetAllSmoothMoves();
        cameraTransform().setPosition({0.0f, 0.0f, -testing::CAMERA_DISTANCE});
        CameraTouchManager::cameraPoint = Vector3(0.0f);
    }
}

TEST_F(CameraGesturesTest, TwoFingersWithinFivePixelsDoNothing) {
    twoFingers({540.0f, 360.0f}, {740.0f, 360.0f}, true);
    twoFingers({545.0f, 360.0f}, {735.0f, 360.0f});
    EXPECT_EQ(cameraTransform().position(), Vector3(0.0f, 0.0f, -testing::CAMERA_DISTANCE));
}

TEST_F(CameraGesturesTest, ZoomingInStopsShortOf500FromThePivot) {
    cameraTransform().setPosition({0.0f, 0.0f, -1000.0f});
    struct Row { float step; float distanceAfter; };
    const Row rows[] = {{499.0f, 501.0f}, {1.0f, 501.0f}, {-4000.0f, 4501.0f}, {3500.0f, 1001.0f},
                        {0.0f, 1001.0f}, {-1.0e6f, 1001001.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        controller->zoomInOut(row.step);
        EXPECT_NEAR(-cameraTransform().position().z, row.distanceAfter, 0.5f);
    }
}

TEST_F(CameraGesturesTest, FlickCoastsAndSlowsUntilBelowTheThreshold) {
    const Vector2 one{540.0f, 360.0f}, two{740.0f, 360.0f};
    twoFingers(one, two, true);
    twoFingers(one + Vector2(0.0f, 8.0f), two + Vector2(0.0f, 8.0f));
    // A flick: the fingers leave the glass still moving, a pan of 100 world units in that frame.
    Input::fingerUp(1, one + Vector2(0.0f, 16.0f));
    Input::fingerUp(2, two + Vector2(0.0f, 16.0f));
    runFrames(1);
    float previousStep = 0.0f;
    float lastY = cameraTransform().position().y;
    int coastingFrames = 0;
    for (int frame = 0; frame < 400; ++frame) {
        runFrames(1);
        const float step = std::abs(cameraTransform().position().y - lastY);
        lastY = cameraTransform().position().y;
        if (step == 0.0f) break;
        // Ratios of small steps drown in the rounding of the position itself.
        if (previousStep > 0.0f && step > 1.0f) {
            EXPECT_NEAR(step / previousStep, 1.0f - 5.0f / 60.0f, 1e-3f);
        }
        previousStep = step;
        ++coastingFrames;
    }
    // Each frame keeps 11/12 of the vector: from 100 down to 0.01 takes about 106 frames.
    EXPECT_GT(coastingFrames, 95);
    EXPECT_LT(coastingFrames, 115);
    EXPECT_LE(previousStep, 0.0101f);
    runFrames(5);
    EXPECT_EQ(cameraTransform().position().y, lastY);
}

TEST_F(CameraGesturesTest, ThreeFingersRunNoGestureButCoastingGoesOn) {
    down(0, testing::SCREEN_CENTRE);
    move(0, testing::SCREEN_CENTRE + Vector2(100.0f, 0.0f));  // a flick: rotation coasts
    Input::fingerDown(1, {100.0f, 100.0f});
    Input::fingerDown(2, {200.0f, 100.0f});
    runFrames(1);
    const float yawBefore = yawOf(cameraTransform());
    Input::fingerMove(0, {1000.0f, 600.0f});
    Input::fingerMove(1, {150.0f, 100.0f});
    Input::fingerMove(2, {400.0f, 100.0f});
    runFrames(1);
    // Only the coasting rotation: the flick's 6.25 degrees, decayed over two frames by 1 - 2/60.
    const float coasting = 6.25f * std::pow(1.0f - 2.0f / 60.0f, 2.0f);
    EXPECT_NEAR(std::abs(yawOf(cameraTransform()) - yawBefore), coasting, 1e-3f);
}

TEST_F(CameraGesturesTest, FlightIgnoresTouchesAndSnapsWithinSquaredDistance50) {
    addBody(100000.0f, {3000.0f, 0.0f, 0.0f});
    controller->centerToLargestMass();
    const Vector3 target{3000.0f, 0.0f, -testing::CAMERA_DISTANCE};
    down(0, testing::SCREEN_CENTRE);
    int frames = 1;
    for (int i = 1; controller->isFlightPending() && i < 600; ++i, ++frames) {
        const Vector3 before = cameraTransform().position();
        move(0, testing::SCREEN_CENTRE + Vector2(10.0f * i, 0.0f));
        const Vector3 after = cameraTransform().position();
        const Vector3 left = target - before;
        if (glm::dot(left, left) > 50.0f) {
            EXPECT_NEAR(glm::distance(after, before + left * (2.0f / 60.0f)), 0.0f, 0.01f);
        } else {
            EXPECT_EQ(after, target);  // the last step jumps
        }
    }
    EXPECT_FALSE(controller->isFlightPending());
    EXPECT_EQ(cameraTransform().position(), target);
    EXPECT_EQ(CameraTouchManager::cameraPoint, Vector3(3000.0f, 0.0f, 0.0f));
    // The camera turned to the new pivot only through the flight, never by the finger.
    EXPECT_NEAR(cameraTransform().forward().x, 0.0f, 0.02f);
    EXPECT_GT(frames, 100);
}

}  // namespace
}  // namespace orbavel
