/*
 * Tests the camera's commands: following a body, centring on the heaviest one, switching to the
 * top view and stopping the common drift of the bodies. Centring and the top view start a flight
 * that later frames carry out, so a test gives the command, runs frames until no flight is pending
 * and then compares positions. The pivot, the followed body and the last added body are static
 * members of the controller, which the tests set and read directly.
 */
#include <cmath>

#include "engine/render/TrailRenderer.h"
#include "scene/MenuElementsInit.h"
#include "scene/SceneTest.h"

namespace orbavel {
namespace {

class CameraViewCommandsTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        controller = &makeController();
        MenuManager::setActiveMenu(Menu::Rotate);
    }
    // The limit of 2000 frames keeps a flight that does not arrive from hanging the run. A failed
    // assertion leaves only this helper, so the calling test still goes on to its own checks.
    void flyToTheEnd() {
        for (int i = 0; i < 2000 && controller->isFlightPending(); ++i) runFrames(1);
        ASSERT_FALSE(controller->isFlightPending());
    }
    // A pinch that spreads the fingers by 20 pixels, zooming in by 3 x 2.5 x 20 = 150, with the
    // fingers then held still and the coasting stopped.
    void pinchInAndHold() {
        Input::fingerDown(1, {540.0f, 360.0f});
        Input::fingerDown(2, {740.0f, 360.0f});
        runFrames(1);
        Input::fingerMove(1, {530.0f, 360.0f});
        Input::fingerMove(2, {750.0f, 360.0f});
        runFrames(1);
        controller->resetAllSmoothMoves();
    }
    static void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
        EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
            << actual.x << ", " << actual.y << ", " << actual.z;
    }
    CameraTouchManager* controller = nullptr;
};

TEST_F(CameraViewCommandsTest, FollowKeepsTheCameraBehindTheBodyAlsoAfterZooming) {
    cameraTransform().setPosition({0.0f, 500.0f, -5000.0f});
    Planet* body = addBody(1000.0f, {1000.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    CameraTouchManager::followPlanet(body);
    runFrames(1);
    // Offset measured once: distance |C - L|, and the part of C - L across the plane of the pivot
    // and the motion, here (0, 500, 0).
    const float distance = std::sqrt(1000.0f * 1000.0f + 500.0f * 500.0f + 5000.0f * 5000.0f);
    // C - L is (-1000, 500, -5000), about 5123.5 long. The camera goes that whole distance
    // straight back from the body, against its motion along +z, and is raised by 500 on top of it.
    expectNear(cameraTransform().position(), {1000.0f, 500.0f, -distance}, 0.05f);
    expectNear(CameraTouchManager::cameraPoint, {1000.0f, 0.0f, 0.0f}, 1e-4f);
    expectNear(cameraTransform().forward(), glm::normalize(Vector3(0.0f, -500.0f, distance)), 1e-4f);

    pinchInAndHold();
    body->Data.Location = SerializableVector3(Vector3(1000.0f, 0.0f, 2000.0f));  // moved by the simulation
    runFrames(1);
    // The zoom shortens the distance to about 4973.5, and the height shrinks in the same ratio,
    // from 500 to about 485.4. With the body at z = 2000 the camera then stands at about z =
    // -2973.5.
    const float closer = distance - 150.0f;
    EXPECT_NEAR(CameraTouchManager::planetToFollowDistance, closer, 0.05f);
    expectNear(cameraTransform().position(), {1000.0f, 500.0f * closer / distance, 2000.0f - closer}, 0.1f);
}

TEST_F(CameraViewCommandsTest, FollowedBodyAtRestOrGoneLeavesTheCameraInPlace) {
    // Without a speed there is no direction to be behind, so the camera stays where it is and only
    // turns towards the body.
    Planet* body = addBody(1000.0f, {2000.0f, 0.0f, 0.0f});
    CameraTouchManager::followPlanet(body);
    runFrames(1);
    expectNear(cameraTransform().position(), {0.0f, 0.0f, -5000.0f}, 1e-3f);  // kept its last placement
    expectNear(cameraTransform().forward(), glm::normalize(Vector3(2000.0f, 0.0f, 5000.0f)), 1e-4f);
    PlanetsModel::removePlanet(body);
    runFrames(3);
    EXPECT_FALSE(CameraTouchManager::planetToFollow);
    expectNear(cameraTransform().position(), {0.0f, 0.0f, -5000.0f}, 1e-3f);
}

TEST_F(CameraViewCommandsTest, CentringJumpsCloserFirstOnlyFromFarAway) {
    struct Row { float cameraDistance; float jumpedTo; Vector3 finalPosition; };
    const Vector3 heaviest{10000.0f, 0.0f, 0.0f};
    // A jumpedTo of -1 marks the row where no jump is checked. In the far row the camera keeps its
    // direction as seen from the heaviest body, not from the old pivot, and ends at about (6678,
    // 0, -39862).
    const Row rows[] = {
        // 120000 from the pivot: a jump to 50000 from the body, then a flight to 40000 on that line.
        {120000.0f, 50000.0f, heaviest + glm::normalize(Vector3(-10000.0f, 0.0f, -120000.0f)) * 40000.0f},
        // 3000: the camera keeps its offset from the pivot and moves with it.
        {3000.0f, -1.0f, heaviest + Vector3(0.0f, 0.0f, -3000.0f)},
    };
    // The light body sits right on the old pivot, so centring has to choose by mass and not by
    // nearness.
    addBody(100.0f, {0.0f, 0.0f, 0.0f});
    addBody(100000.0f, heaviest);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cameraDistance);
        cameraTransform().setPosition({0.0f, 0.0f, -row.cameraDistance});
        CameraTouchManager::cameraPoint = Vector3(0.0f);
        controller->centerToLargestMass();
        // The pivot moves at once; only the camera takes the flight.
        EXPECT_EQ(CameraTouchManager::cameraPoint, heaviest);
        if (row.jumpedTo > 0.0f) {
            EXPECT_NEAR(glm::distance(cameraTransform().position(), heaviest), row.jumpedTo, 0.5f);
        }
        flyToTheEnd();
        expectNear(cameraTransform().position(), row.finalPosition, 0.5f);
        // The last step snaps to the look from where the camera was: nearly the final one.
        expectNear(cameraTransform().forward(), glm::normalize(heaviest - row.finalPosition), 5e-3f);
    }
}

TEST_F(CameraViewCommandsTest, CentringFromInsideTheHeaviestBodyOnlyFlies) {
    // The line from the body to the camera has no length here, so it gives no direction for the
    // jump used from far away. The camera keeps its offset from the pivot instead: -5000 - 60000 =
    // -65000, which from the body at -5000 ends at -70000.
    addBody(100000.0f, {0.0f, 0.0f, -5000.0f});  // right where the camera is, far from the pivot
    CameraTouchManager::cameraPoint = Vector3(0.0f, 0.0f, 60000.0f);
    controller->centerToLargestMass();
    expectNear(cameraTransform().position(), {0.0f, 0.0f, -5000.0f}, 1e-3f);
    flyToTheEnd();
    expectNear(cameraTransform().position(), {0.0f, 0.0f, -70000.0f}, 0.5f);  // the old offset kept
}

TEST_F(CameraViewCommandsTest, FollowToggleFollowsOrCentresTheLastBody) {
    controller->followLastAddedPlanet(true);  // no last body: nothing
    EXPECT_FALSE(ToastMessagesManager::textToDisplay.has_value());
    Planet* last = addBody(100.0f, {500.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f});
    addBody(100000.0f, {-4000.0f, 0.0f, 0.0f});
    CameraTouchManager::lastAddedPlanet = last;
    controller->followLastAddedPlanet(true);
    EXPECT_EQ(CameraTouchManager::planetToFollow.get(), last);
    EXPECT_EQ(ToastMessagesManager::textToDisplay, "following last planet");
    // Switching off centres on the heaviest body at x = -4000, not on the last one at x = 500.
    controller->followLastAddedPlanet(false);
    EXPECT_FALSE(CameraTouchManager::planetToFollow);
    EXPECT_EQ(CameraTouchManager::cameraPoint, Vector3(-4000.0f, 0.0f, 0.0f));
    EXPECT_TRUE(controller->isFlightPending());
    EXPECT_EQ(ToastMessagesManager::textToDisplay, "centered to largest mass");
}

TEST_F(CameraViewCommandsTest, TopViewGoesAboveThePivotAndBack) {
    const Vector3 start = cameraTransform().position();
    controller->switchBetween2DAnd3D(true);
    EXPECT_TRUE(controller->isIn2D());
    flyToTheEnd();
    // The distance of 5000 from the pivot is kept and only turned to point straight up.
    expectNear(cameraTransform().position(), {0.0f, 5000.0f, 0.0f}, 0.5f);
    EXPECT_NEAR(cameraTransform().forward().y, -1.0f, 1e-3f);
    controller->switchBetween2DAnd3D(true);  // already there: nothing
    EXPECT_FALSE(controller->isFlightPending());
    controller->switchBetween2DAnd3D(false);
    EXPECT_FALSE(controller->isIn2D());
    flyToTheEnd();
    expectNear(cameraTransform().position(), start, 0.5f);
}

TEST_F(CameraViewCommandsTest, RotatingInTheTopViewForgetsTheWayBack) {
    controller->switchBetween2DAnd3D(true);
    flyToTheEnd();
    dragAndRelease(testing::SCREEN_CENTRE, testing::SCREEN_CENTRE + Vector2(80.0f, 0.0f));
    runFrames(200);  // coasting ends
    EXPECT_FALSE(controller->isIn2D());
    // Taken after the coasting, or the camera would still be moving by itself when the two
    // positions are compared.
    const Vector3 rotated = cameraTransform().position();
    controller->switchBetween2DAnd3D(false);
    EXPECT_FALSE(controller->isFlightPending());
    runFrames(5);
    EXPECT_EQ(cameraTransform().position(), rotated);
}

TEST_F(CameraViewCommandsTest, TopViewIgnoresTheMenuRestoringItsToggle) {
    // The flag is static, so it is cleared right after the call to keep it from reaching other
    // tests.
    MenuElementsInit::MenuInInit = true;
    controller->switchBetween2DAnd3D(true);
    MenuElementsInit::MenuInInit = false;
    EXPECT_FALSE(controller->isIn2D());
    EXPECT_FALSE(controller->isFlightPending());
}

TEST_F(CameraViewCommandsTest, DriftStopClearsShownTrailsAndBringsThemBackEmpty) {
    Planet* light = PlanetsModel::initPlanet(
        PlanetsModel::makePlanetData(1.0f, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, Vector3(0.0f), 5.0f, false, "PLANET_1"),
        false);
    PlanetsModel::initPlanet(
        PlanetsModel::makePlanetData(3.0f, {5000.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, Vector3(0.0f), 5.0f, false, "PLANET_1"),
        false);
    TrailRenderer& trail = *light->getComponent<TrailRenderer>();
    ASSERT_EQ(trail.time, 5.0f);
    controller->stopPlanetShifts();
    // The drift is the mean speed weighted by mass: (1 x 4 + 3 x 0) / 4 = 1 along x.
    EXPECT_EQ(light->Data.Speed.toVector3(), Vector3(3.0f, 0.0f, 0.0f));  // less the drift (1, 0, 0)
    EXPECT_EQ(trail.time, 0.0f);  // switched off, which erases it
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID), "True");
    // Back after one frame time plus 0.1 s: the seventh frame at 1/60 s.
    int framesOff = 0;
    // Six frames make 0.1 s, and the seventh adds the one frame time. The cap of 60 ends the loop
    // if the trail does not return.
    while (trail.time == 0.0f && framesOff < 60) {
        runFrames(1);
        ++framesOff;
    }
    EXPECT_EQ(framesOff, 7);
    EXPECT_EQ(trail.time, 5.0f);
}

TEST_F(CameraViewCommandsTest, DriftStopLeavesHiddenTrailsAlone) {
    setSetting(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID, "False");
    Planet* light = addBody(1.0f, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
    addBody(3.0f, {5000.0f, 0.0f, 0.0f});
    TrailRenderer& trail = *light->getComponent<TrailRenderer>();
    trail.time = 2.0f;  // marks the trail: a trail command would overwrite it
    controller->stopPlanetShiftsAndCenterToLargestMass();
    // Half a second is well past the delay of about 0.117 s after which a trail command would
    // bring trails back.
    runFrames(30);
    EXPECT_EQ(light->Data.Speed.toVector3(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(trail.time, 2.0f);
    EXPECT_EQ(ModuleGameDataManager::getUserDataValue(GameConfigConstants::USER_DATA_SHOW_PLANETS_TRAILS_ID), "False");
    EXPECT_EQ(CameraTouchManager::cameraPoint, Vector3(5000.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace orbavel
