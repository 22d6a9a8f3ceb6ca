// The foresight paths in the simulation screen. The launch path, driven through its own controls,
// shows while a launch drag is held, goes when the finger lifts, and never shows with "Show path"
// off; the orbit path is the followed body's, while its setting is on.
#include "GameSceneTest.h"
#include "common/GameConfigConstants.h"
#include "desktop/UiGatherer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Toggle.h"
#include "profile/UserDataUtils.h"
#include "scene/CameraTouchManager.h"
#include "scene/ForesightPath.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

namespace GC = GameConfigConstants;
constexpr std::string_view ADD_MENU = "/Canvas/Menu/AddMenuToggle";
constexpr std::string_view ADD_PANEL = "/Canvas/Menu/AddMenu";
constexpr std::string_view SHOW_PATH = "/Canvas/Menu/AddMenu/LaunchPathToggle";
constexpr Vector2 PREVIEW{900.0f, 300.0f};

class GameSceneForesightTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ModuleGameDataManager::setUserDataValue(GC::USER_DATA_ANIMATION_SPEED_ID, "1");
        openScreen("GameScene");
        // Far-off bodies that make each forecast take a while.
        for (int i = 0; i < 1000; ++i)
            PlanetsModel::addPlanet(10.0f, {1.0e6f + 300.0f * i, 0.0f, 0.0f}, {0, 0, 0}, {0, 0, 0}, 1.0f, false,
                                    "ASTEROID");
        tap(ADD_MENU);
        runFrames(20);  // the menu fades in and takes taps
    }
    static ForesightPath& launchPath() { return control<ForesightPath>("/LaunchPath"); }
    // Whatever of the path is on screen: the forecast, its ribbon, its words.
    static bool pathShown() {
        ForesightPath& path = launchPath();
        const bool ribbon = !path.getComponent<TrailRenderer>()->points().empty();
        const bool words = path.outcomeLabel && path.outcomeLabel->gameObject().activeInHierarchy();
        EXPECT_EQ(ribbon, path.shown().has_value());
        EXPECT_EQ(words, path.shown().has_value());
        return path.shown().has_value();
    }
};

TEST_F(GameSceneForesightTest, LaunchPathShowsWhileTheDragIsHeldAndOnlyWithShowPathOn) {
    for (const bool showPath : {true, false}) {
        SCOPED_TRACE(showPath ? "Show path on" : "Show path off");
        if (control<Toggle>(SHOW_PATH).isOn() != showPath) tap(SHOW_PATH);
        ASSERT_EQ(UserDataUtils::showLaunchPathPreview(), showPath);
        tapAt(PREVIEW);  // places the preview
        EXPECT_FALSE(pathShown());

        Input::fingerDown(0, PREVIEW);
        runFrames(1);
        for (int move = 1; move <= 3; ++move) {
            Input::fingerMove(0, PREVIEW + Vector2(20.0f * move, 0.0f));
            runFrames(1);
            launchPath().finishNow();
            EXPECT_EQ(pathShown(), showPath) << "after move " << move;
        }
        // The release comes while the forecast of the last move is still under way.
        Input::fingerMove(0, PREVIEW + Vector2(70.0f, 0.0f));
        runFrames(1);
        Input::fingerUp(0, PREVIEW + Vector2(70.0f, 0.0f));
        runFrames(1);
        EXPECT_FALSE(pathShown()) << "after the release";
        launchPath().finishNow();
        EXPECT_FALSE(pathShown()) << "once the forecast under way is done";

        tap(ADD_MENU);  // the release opened the Rotate menu
        runFrames(20);
    }
}

TEST_F(GameSceneForesightTest, LaunchPathAndArrowDrawUnderTheOpenAddMenu) {
    tapAt(PREVIEW);
    Input::fingerDown(0, PREVIEW);
    runFrames(1);
    Input::fingerMove(0, PREVIEW + Vector2(60.0f, 0.0f));
    runFrames(1);
    launchPath().finishNow();
    ASSERT_TRUE(launchPath().shown().has_value());
    // A sun a few steps ahead on the path: the path now ends in a hit, with its ring.
    const Vector3 ahead = launchPath().shown()->path.points.at(20);
    PlanetsModel::addPlanet(100000.0f, ahead, {0, 0, 0}, {0, 0, 0}, 1.0f, false, "SUN");
    runFrames(1);
    launchPath().finishNow();
    ASSERT_TRUE(launchPath().shown()->path.impact.has_value());
    const std::string words = launchPath().shown()->path.words;
    ASSERT_EQ(words, "hits the sun");

    // Painter's order: whatever comes after the panel's backdrop is drawn over it.
    const desktop::UiDrawList items = desktop::gatherUi();
    const Rect panel = RectTransform::of(&object(ADD_PANEL))->screenRect();
    std::optional<std::size_t> backdrop, label, ring, arrow;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const auto* quad = std::get_if<desktop::UiQuad>(&items[i])) {
            if (quad->rect == glm::vec4(panel.x, panel.y, panel.width, panel.height)) backdrop = i;
            if (quad->sprite && quad->sprite->id == "ForesightImpactRing") ring = i;
            if (quad->sprite && quad->sprite->id == "UI_ARROW") arrow = i;
        } else if (std::get<desktop::UiText>(items[i]).text == words) {
            label = i;
        }
    }
    ASSERT_TRUE(backdrop && label && ring && arrow) << "the panel, the words, the ring and the arrow are all drawn";
    EXPECT_LT(*label, *backdrop) << "the outcome words";
    EXPECT_LT(*ring, *backdrop) << "the impact ring";
    EXPECT_LT(*arrow, *backdrop) << "the launch arrow";
    Input::fingerUp(0, PREVIEW + Vector2(60.0f, 0.0f));
    runFrames(1);
}

TEST_F(GameSceneForesightTest, OrbitPathIsTheFollowedBodysOnlyWithPredictionOn) {
    ForesightPath& orbit = control<ForesightPath>("/OrbitPath");
    // Neighbours lie 300 apart: a path that starts at this body is no other body's.
    Planet* followed = PlanetsModel::planets[PlanetsModel::planets.size() - 500];
    for (const bool prediction : {true, false}) {
        SCOPED_TRACE(prediction ? "prediction on" : "prediction off");
        ModuleGameDataManager::setUserDataValue(GC::USER_DATA_ORBIT_PREDICTION_ID, UserDataUtils::formatBool(prediction));
        CameraTouchManager::followPlanet(followed);
        runFrames(1);
        const Vector3 start = followed->Data.Location.toVector3();
        orbit.finishNow();
        ASSERT_EQ(orbit.shown().has_value(), prediction);
        if (prediction) {
            EXPECT_LT(glm::distance(orbit.shown()->path.points.front(), start), 1.0f);
        }

        CameraTouchManager::stopToFollowPlanet();
        runFrames(1);
        EXPECT_FALSE(orbit.shown().has_value()) << "once the body is no longer followed";
    }
}

TEST_F(GameSceneForesightTest, OrbitPathGoesWithTheFollowedBodyLeavingTheList) {
    ForesightPath& orbit = control<ForesightPath>("/OrbitPath");
    Planet* followed = PlanetsModel::planets[PlanetsModel::planets.size() - 500];
    CameraTouchManager::followPlanet(followed);
    runFrames(1);
    orbit.finishNow();
    ASSERT_TRUE(orbit.shown().has_value());

    // Removed bodies stay in the scene until the end of the frame, still followed meanwhile.
    PlanetsModel::removePlanet(followed);
    ASSERT_EQ(CameraTouchManager::planetToFollow.get(), followed);
    orbit.update();
    EXPECT_FALSE(orbit.shown().has_value()) << "a body off the list has no path to forecast";
}

}  // namespace
}  // namespace orbavel
