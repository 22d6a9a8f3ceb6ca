#pragma once
// Planet: the scene object of one body. It owns the body's record, draws it through a child visual
// made from its material id, spins it, keeps its trail and reports its contacts to the model.
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "common/PlanetData.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace orbavel {

class Light;

class Planet : public Component {
public:
    static constexpr float PLANET_TRAIL_MAX = 5000.0f;           // seconds: an endless trail
    static constexpr float PLANET_TRAIL_DYNAMIC_LIMIT = 5.0f;    // shorter trails may be comet-like
    static constexpr float PLANET_TRAIL_REGULAR_WIDTH = 25.0f;
    static constexpr float COLLISION_FLASH_EXPAND_FACTOR = 3.0f;
    static constexpr float COLLISION_FLASH_REDUCE_FACTOR = 0.2f;  // of the remaining range, per frame
    static constexpr float PLANET_ROTATION_SPEED_FACTOR = 20.0f;  // degrees per second
    static constexpr float ASTEROID_ROTATION_SPEED_FACTOR = 35.0f;

    PlanetData Data;          // owned; this is what gets saved
    Vector3 rotationVector{}; // spin, degrees per second about the local axes

    void init(const PlanetData& data, bool flash);
    void init(float mass, Vector3 locationVector, Vector3 speedVector, Vector3 scaleVector, float trailTime,
              bool isManuallyAdded, bool flash, std::optional<std::string> materialId);
    // Replaces the visual (every child) by a new one for the look; returns it.
    GameObject* updatePlanetUi(const std::optional<std::string>& materialId);
    void updateColorAccordingToMass(GameObject& planetUi, const std::optional<std::string>& materialId);
    void showHidePlanetTrails();
    // Sets the light's range to initialRange, then shrinks it towards targetRange by a fifth of the
    // remaining difference every frame.
    Routine showCollisionFlash(float initialRange, float targetRange, Light* light);

    void start() override;  // clears the trail drawn from where the object was made
    // Turns every live body of the list by its spin for this frame's real time (so bodies spin on
    // while the simulation is paused). The model's driver calls it once a frame: one loop over the
    // bodies instead of an update callback each.
    static void spinAll(std::span<Planet* const> bodies);
    void onTriggerEnter(GameObject& other) override;
    void onDestroy() override;

private:
    friend class PlanetsModel;
    // Where this body sits in PlanetsModel::planets, kept by the model: it is listed exactly when
    // planets[listIndex] is this body, so the model tells without a search.
    std::size_t listIndex = std::numeric_limits<std::size_t>::max();
    void spin(float dt);
    // The turn of one frame, kept while the spin and the frame time stay the same (every frame
    // on a fixed clock): working it out costs three sines and cosines per body per frame.
    Vector3 spinStep{std::numeric_limits<float>::quiet_NaN()};  // none yet
    Quaternion spinTurn = Math::IDENTITY;
};

}  // namespace orbavel
