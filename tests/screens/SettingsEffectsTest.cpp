// Settings whose effect a player expects to see at once, in the scene behind the dialog.
#include "engine/render/TrailRenderer.h"
#include "screens/GameSceneTest.h"
#include "simulation/Planet.h"
#include "simulation/PlanetsModel.h"

namespace orbavel {
namespace {

class SettingsEffects : public testing::GameSceneTest {};

TEST_F(SettingsEffects, CometTrailsSwitchChangesTheShortTrailsInTheScene) {
    openScreen("GameScene");
    ASSERT_FALSE(PlanetsModel::planets.empty());
    Planet& body = *PlanetsModel::planets.front();
    body.Data.TrailTime = 3.0f;  // short: comet-like while the setting is on
    body.showHidePlanetTrails();
    const Vector3 scale = body.Data.Scale.toVector3();
    const float comet = 0.25f * (scale.x + scale.y + scale.z);
    EXPECT_FLOAT_EQ(body.getComponent<TrailRenderer>()->startWidth, comet);

    tap("/Canvas/Menu/SettingsButton");
    tap("/Canvas/SettingsDialog/Panel/CometTrailsToggle");
    EXPECT_FLOAT_EQ(body.getComponent<TrailRenderer>()->startWidth, Planet::PLANET_TRAIL_REGULAR_WIDTH);
    tap("/Canvas/SettingsDialog/Panel/CometTrailsToggle");
    EXPECT_FLOAT_EQ(body.getComponent<TrailRenderer>()->startWidth, comet);
}

}  // namespace
}  // namespace orbavel
