/*
 * Drives the touch controller through the life of a body added by hand: a tap places a preview, a
 * pinch sizes it, a second tap or a drag creates it, and deletion or a merge ends it. The fixture
 * connects real button, toggle and slider components to the controller, so the tests can check the
 * list of bodies and the state of the controls together. A preview has to exist before it can be
 * sized or launched, so those tests tap first. Creating a body switches to the Rotate menu, and
 * loops that create again must choose the Add menu anew.
 */
#include <cmath>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/SceneTest.h"

namespace orbavel {
namespace {

// World units per pixel at the pivot's depth (5000) through the default 60 degree view of 720 rows.
const float UNITS_PER_PIXEL = 2.0f * testing::CAMERA_DISTANCE * std::tan(glm::radians(30.0f)) / 720.0f;

class CameraPlanetAddTest : public testing::SceneTest {
protected:
    // The base set-up runs first because the controls below are created on its canvas, and the
    // controller is made before its control fields are filled in. The Add menu is activated last,
    // when the controls are connected.
    void SetUp() override {
        SceneTest::SetUp();
        controller = &makeController();
        // The Add menu's controls, without pictures: they take no touches on the scene.
        deleteButton = &GameObject::create("Delete", canvas).addComponent<Button>();
        followToggle = &GameObject::create("Follow", canvas).addComponent<Toggle>();
        sizeSlider = &GameObject::create("Size", canvas).addComponent<Slider>();
        menuOnCreate = &GameObject::create("RotateMenu", canvas).addComponent<Toggle>();
        // A change of the toggle comes back as a call to followLastAddedPlanet, also when the
        // controller makes the change itself. The deletion test depends on this: switching the
        // toggle off there has to end the following.
        followToggle->onValueChanged.addListener([this](bool on) { controller->followLastAddedPlanet(on); });
        // A start value other than 0 lets the first test prove that placing a preview resets the
        // slider.
        sizeSlider->setValueWithoutNotify(0.7f);
        controller->lastAddedPlanetDeleteButton = deleteButton;
        controller->lastAddedPlanetFollowToggle = followToggle;
        controller->lastAddedPlanetSizeSlider = sizeSlider;
        controller->menuToActivateOnPlanetCreate = menuOnCreate;
        MenuManager::setActiveMenu(Menu::Add);
    }
    // To be called once a tap has placed the preview, as the callers here do.
    Planet& mock() const { return *controller->addPlanetMock.get(); }
    // Two fingers spread apart by `spread` pixels in one frame, then lifted.
    static void pinch(float spread, Vector2 shift = Vector2(0.0f)) {
        // The fingers start 200 pixels apart and each takes half the spread: for 270 they end at
        // 405 and 875, which is 470 apart. The shift is added to both and leaves their distance
        // unchanged.
        const Vector2 one{540.0f, 360.0f}, two{740.0f, 360.0f};
        Input::fingerDown(1, one);
        Input::fingerDown(2, two);
        // This frame lets the controller see the starting distance of 200 before the fingers move.
        runFrames(1);
        Input::fingerMove(1, one + shift - Vector2(spread / 2.0f, 0.0f));
        Input::fingerMove(2, two + shift + Vector2(spread / 2.0f, 0.0f));
        runFrames(1);
        Input::fingerUp(1, one + shift - Vector2(spread / 2.0f, 0.0f));
        Input::fingerUp(2, two + shift + Vector2(spread / 2.0f, 0.0f));
        runFrames(2);
    }

    CameraTouchManager* controller = nullptr;
    Button* deleteButton = nullptr;
    Toggle* followToggle = nullptr;
    Slider* sizeSlider = nullptr;
    Toggle* menuOnCreate = nullptr;
};

TEST_F(CameraPlanetAddTest, FirstTapPlacesThePreviewSecondCreatesTheBodyAtRest) {
    tap(testing::SCREEN_CENTRE);
    ASSERT_TRUE(controller->isPlanetMockVisible());
    EXPECT_NEAR(glm::length(mock().transform().position()), 0.0f, 0.01f);
    EXPECT_EQ(mock().Data.Mass, 10.0f);
    EXPECT_TRUE(PlanetsModel::planets.empty());
    EXPECT_EQ(CameraTouchManager::lastAddPlanetPersistentMessage, "pinch and zoom to change size\nor use the slider");
    EXPECT_EQ(sizeSlider->value(), 0.0f);
    EXPECT_TRUE(sizeSlider->interactable);
    EXPECT_TRUE(deleteButton->interactable);
    // There is no body to follow yet, while the delete button already works because it can cancel
    // the preview.
    EXPECT_FALSE(followToggle->interactable);

    // At the pivot's depth this tap is about 2406 units right of the preview and 802 below it, so
    // a body near the origin shows that the tap's own position was ignored.
    tap(testing::SCREEN_CENTRE + Vector2(300.0f, -100.0f));  // a tap anywhere creates at the preview
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    const Planet& body = *PlanetsModel::planets.front();
    EXPECT_EQ(CameraTouchManager::lastAddedPlanet.get(), &body);
    EXPECT_NEAR(glm::length(body.Data.Location.toVector3()), 0.0f, 0.01f);
    EXPECT_EQ(body.Data.Speed.toVector3(), Vector3(0.0f));
    EXPECT_TRUE(body.Data.IsManuallyAdded);
    EXPECT_FALSE(controller->isPlanetMockVisible());
    EXPECT_TRUE(MenuManager::isRotateMenuActive());
    EXPECT_TRUE(menuOnCreate->isOn());
    EXPECT_TRUE(followToggle->interactable);
    // The toast is overwritten with a single space, while the persistent message becomes empty.
    EXPECT_EQ(ToastMessagesManager::textToDisplay, " ");
    EXPECT_FALSE(CameraTouchManager::lastAddPlanetPersistentMessage.has_value());
}

TEST_F(CameraPlanetAddTest, ReleaseLaunchesOppositeToTheDragFromThePreview) {
    struct Row { const char* name; Vector2 from, to; Vector3 speed; };
    const Vector2 c = testing::SCREEN_CENTRE;
    // The speed is the pixel offset from the preview, negated, one unit per pixel. In the second
    // row the finger ends at (640, 410), 50 above the preview at (640, 360), which gives (0, -50,
    // 0); measured from its start at (100, 600) it would give (-540, 190, 0). In the third row 3
    // and 4 make a length of exactly 5, which does not pass the drag threshold, so the body starts
    // at rest.
    const Row rows[] = {
        {"100 left of the preview flies right at 100", c, c + Vector2(-100.0f, 0.0f), {100.0f, 0.0f, 0.0f}},
        {"measured from the preview, not the finger's start", {100.0f, 600.0f}, c + Vector2(0.0f, 50.0f),
         {0.0f, -50.0f, 0.0f}},
        {"exactly 5 pixels is a tap", c, c + Vector2(3.0f, 4.0f), {0.0f, 0.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlanetsModel::removeAllPlanets();  // no merge with the last row's body
        runFrames(1);
        MenuManager::setActiveMenu(Menu::Add);
        // The tap fixes where the body will be; the drag that follows sets only its speed, so the
        // location stays at the origin in each row.
        tap(c);
        dragAndRelease(row.from, row.to);
        const Planet* body = CameraTouchManager::lastAddedPlanet.get();
        ASSERT_NE(body, nullptr);
        const Vector3 speed = body->Data.Speed.toVector3();
        EXPECT_NEAR(glm::distance(speed, row.speed), 0.0f, 1e-3f) << speed.x << ", " << speed.y << ", " << speed.z;
        EXPECT_NEAR(glm::length(body->Data.Location.toVector3()), 0.0f, 0.01f);
    }
}

TEST_F(CameraPlanetAddTest, ArrowStretchesFromThePreviewAndPointsTheLaunchWay) {
    tap(testing::SCREEN_CENTRE);
    down(0, testing::SCREEN_CENTRE);
    move(0, testing::SCREEN_CENTRE + Vector2(-60.0f, -80.0f));
    ASSERT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(arrow->transform().localScale().x, 100.0f * (1.0f / 100.0f), 1e-5f);  // 100 px x scale 1 / width 100
    EXPECT_EQ(arrow->transform().position(), Vector3(640.0f, 360.0f, 0.0f));
    // atan2 gives about -126.87 degrees, the way of the drag; adding 180 turns it to 53.13, the
    // way of the launch.
    const float expected = std::atan2(-80.0f, -60.0f) * 57.29578f + 180.0f;  // up and to the right
    EXPECT_NEAR(arrow->transform().eulerAngles().z, expected, 1e-3f);
    up(0, testing::SCREEN_CENTRE + Vector2(-60.0f, -80.0f));
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(CameraPlanetAddTest, OrbitModeHidesTheArrowYetCreatesTheBody) {
    setSetting(GameConfigConstants::USER_DATA_PLANETS_ORBIT_MODE_ID, GameConfigConstants::USER_DATA_PLANETS_ORBIT_LARGEST_MASS);
    // The chosen mode refers to the largest mass, so a heavy body is put in the scene before the
    // new one is added. The two are told apart by pointer at the end.
    Planet* sun = addBody(2500000.0f, {3000.0f, 0.0f, 0.0f});
    tap(testing::SCREEN_CENTRE);
    down(0, testing::SCREEN_CENTRE);
    move(0, testing::SCREEN_CENTRE + Vector2(-100.0f, 0.0f));
    EXPECT_FALSE(arrow->activeSelf());
    up(0, testing::SCREEN_CENTRE + Vector2(-100.0f, 0.0f));
    ASSERT_EQ(PlanetsModel::planets.size(), 2u);
    EXPECT_NE(CameraTouchManager::lastAddedPlanet.get(), sun);
}

TEST_F(CameraPlanetAddTest, SpreadingFingersWalksTheMassLadder) {
    struct Row { float spread; float mass; const char* look; float slider; };
    // maxMassDistanceWhenPinchingOut = 720 * 3 / 4 = 540 pixels.
    const Row rows[] = {
        {270.0f, 5500.0f, nullptr, 0.5f},          // p = 2.5: 1000 + 0.5 x 9000
        {540.0f, 2500000.0f, "SUN", 1.0f},
        {800.0f, 2500000.0f, "SUN", 1.0f},
        {0.1f, 10.0f, "ASTEROID", 0.0f},
        {108.0f, 100.0f, nullptr, 0.2f},           // p = 1: the second rung exactly
    };
    // One preview serves all the rows. Each pinch measures from its own starting distance, so the
    // row after 800 can drop straight to the smallest mass.
    tap(testing::SCREEN_CENTRE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.spread);
        pinch(row.spread, {30.0f, 0.0f});  // the fingers slide too: both move beyond the threshold
        // The tolerance is relative because the masses run from 10 to 2500000, and one fixed
        // margin would not suit both ends.
        EXPECT_NEAR(mock().Data.Mass, row.mass, row.mass * 1e-5f);
        if (row.look) {
            EXPECT_EQ(mock().Data.MaterialId, row.look);
        }
        EXPECT_NEAR(mock().transform().localScale().x, PlanetsModel::getDefaultScaleForMass(row.mass), 0.01f);
        EXPECT_NEAR(sizeSlider->value(), row.slider, 1e-6f);
        EXPECT_EQ(CameraTouchManager::lastAddPlanetPersistentMessage, "drag to launch the planet");
    }
    EXPECT_TRUE(PlanetsModel::planets.empty());  // lifting the pinch's fingers creates nothing
}

TEST_F(CameraPlanetAddTest, NewPinchStartsAgainFromTheSmallestMass) {
    tap(testing::SCREEN_CENTRE);
    pinch(270.0f);
    // The first pinch left the mass at 5500. This one does not change the finger distance and
    // brings the mass back to 10, so a pinch does not build on the size reached before.
    pinch(0.0f, {30.0f, 0.0f});  // both fingers slide, no spreading
    EXPECT_EQ(mock().Data.Mass, 10.0f);
}

TEST_F(CameraPlanetAddTest, TouchThatBeganOnTheInterfaceNeverCreates) {
    // The strip below y = 100 plays the interface, so the touches at y = 50 begin on it.
    Input::setOverUiQuery([](Vector2 at) { return at.y < 100.0f; });
    tap({640.0f, 50.0f});
    EXPECT_FALSE(controller->isPlanetMockVisible());
    tap(testing::SCREEN_CENTRE);
    ASSERT_TRUE(controller->isPlanetMockVisible());
    tap({640.0f, 50.0f});
    // This drag ends over the scene, 100 pixels from the preview, which is far enough for a
    // launch. It still creates nothing, because what counts is where the touch began.
    dragAndRelease({640.0f, 50.0f}, testing::SCREEN_CENTRE + Vector2(-100.0f, 0.0f));
    EXPECT_TRUE(PlanetsModel::planets.empty());
    EXPECT_TRUE(controller->isPlanetMockVisible());
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(CameraPlanetAddTest, CloudRadiusIsTheDragAtThePivotDepth) {
    MenuManager::planetSelectionChanged(PlanetsModel::ASTEROID_CLOUD_ID);
    // A single drag creates the cloud, with no tap for a preview first. UNITS_PER_PIXEL is about
    // 8.02, so 200 pixels give a radius of about 1604 units.
    dragAndRelease(testing::SCREEN_CENTRE, testing::SCREEN_CENTRE + Vector2(200.0f, 0.0f));
    ASSERT_EQ(PlanetsModel::planets.size(), 100u);  // the default belt size
    const float radius = 200.0f * UNITS_PER_PIXEL;
    float farthest = 0.0f;
    for (const Planet* asteroid : PlanetsModel::planets) {
        const Vector3 at = asteroid->Data.Location.toVector3();
        farthest = std::max(farthest, std::hypot(at.x, at.y));
        EXPECT_LE(std::abs(at.z), 20.0f * 10.0f + 0.01f);  // diffusion 10 along the view
    }
    // The upper bound alone would also pass if the bodies were heaped at the centre; the lower
    // one, about 1443 units, demands that they reach out towards the radius.
    EXPECT_LE(farthest, radius + 0.05f);
    EXPECT_GT(farthest, 0.9f * radius);
    EXPECT_FALSE(CameraTouchManager::lastAddedPlanet);
    EXPECT_TRUE(MenuManager::isRotateMenuActive());
}

TEST_F(CameraPlanetAddTest, FarPreviewZoomsInAndCreationFliesBack) {
    setSetting(GameConfigConstants::USER_DATA_ZOOM_IN_ON_PLANET_CREATION_ID, "true");
    struct Row { float cameraDistance; bool zooms; };
    const Row rows[] = {{testing::CAMERA_DISTANCE, false}, {20000.0f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cameraDistance);
        const Vector3 start{0.0f, 0.0f, -row.cameraDistance};
        cameraTransform().setPosition(start);
        CameraTouchManager::cameraPoint = Vector3(0.0f);
        MenuManager::setActiveMenu(Menu::Add);
        tap(testing::SCREEN_CENTRE);
        // Two seconds of frames bring the far camera from 20000 to between 4500 and 5000, while
        // the near one must not move at all. The four seconds after the creation are enough for
        // the return to end exactly at the start, so it is compared without a tolerance.
        runFrames(120);
        const float closest = -cameraTransform().position().z;
        if (row.zooms) {
            EXPECT_LE(closest, 5000.0f);
            EXPECT_GT(closest, 4500.0f);
        } else {
            EXPECT_EQ(closest, row.cameraDistance);
        }
        tap(testing::SCREEN_CENTRE);
        runFrames(240);
        EXPECT_EQ(cameraTransform().position(), start);
        EXPECT_EQ(CameraTouchManager::cameraPoint, Vector3(0.0f));
    }
}

// What gets deleted depends on what exists: a preview is cancelled, otherwise the last body is
// removed, and with neither the call only refreshes the controls.
TEST_F(CameraPlanetAddTest, DeleteCancelsThePreviewThenRemovesTheLastBodyOnce) {
    tap(testing::SCREEN_CENTRE);
    controller->deleteLastAddedPlanet();
    EXPECT_FALSE(controller->isPlanetMockVisible());
    EXPECT_EQ(ToastMessagesManager::textToDisplay, "planet creation canceled");
    EXPECT_FALSE(deleteButton->interactable);

    tap(testing::SCREEN_CENTRE);
    tap(testing::SCREEN_CENTRE);
    ASSERT_EQ(PlanetsModel::planets.size(), 1u);
    // Following is switched on through the toggle, so that the deletion has an active follow to
    // undo.
    followToggle->setIsOn(true);
    EXPECT_TRUE(CameraTouchManager::planetToFollow);
    controller->deleteLastAddedPlanet();
    runFrames(1);
    EXPECT_TRUE(PlanetsModel::planets.empty());
    EXPECT_FALSE(followToggle->isOn());
    EXPECT_FALSE(CameraTouchManager::planetToFollow);  // switching the toggle off stopped following
    EXPECT_EQ(ToastMessagesManager::textToDisplay, "last planet removed");
    EXPECT_FALSE(CameraTouchManager::lastAddedPlanet);

    // Clearing the toast and enabling the button by hand makes the third call observable: a new
    // message would show, and the button has to go back to disabled.
    ToastMessagesManager::textToDisplay.reset();
    deleteButton->interactable = true;
    controller->deleteLastAddedPlanet();
    EXPECT_FALSE(ToastMessagesManager::textToDisplay.has_value());
    EXPECT_FALSE(deleteButton->interactable);  // only the controls refreshed
}

TEST_F(CameraPlanetAddTest, LastBodyMergingMakesItsControlsUnusable) {
    tap(testing::SCREEN_CENTRE);
    tap(testing::SCREEN_CENTRE);
    controller->planetAddModeEntered();
    EXPECT_TRUE(followToggle->interactable);
    // The last body has mass 10 and the newcomer 100, and in the merge it is the last body that
    // disappears.
    addBody(100.0f, {10.0f, 0.0f, 0.0f});  // overlapping: contact on the next frame
    runFrames(3);
    EXPECT_FALSE(CameraTouchManager::lastAddedPlanet);
    // Entering add mode works out the controls again; the same call above found the toggle usable
    // while the body still existed.
    controller->planetAddModeEntered();
    EXPECT_FALSE(followToggle->interactable);
    EXPECT_FALSE(deleteButton->interactable);
}

}  // namespace
}  // namespace orbavel
