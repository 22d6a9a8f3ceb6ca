#pragma once
// PlanetsModel: the running system. Class-wide state that outlives the simulation scene: the body
// list, the pending merges, the engine in use and the animation-speed counter, plus the operations
// that create, orbit, merge and remove bodies. The per-frame driver runs from PlanetsModelMB.
// Saving and loading systems (getSaveGameData, initPlanets, ...) belong to the system files, which
// install sceneStartHandler.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "common/PlanetData.h"
#include "simulation/BodyArrays.h"
#include "simulation/MergeGroups.h"

namespace orbavel {

class GameObject;
class Planet;
class Transform;

class PlanetsModel {
public:
    PlanetsModel() = delete;

    static constexpr std::array<float, 6> AVAILABLE_MASSES{10.0f, 100.0f, 1000.0f, 10000.0f, 100000.0f, 2500000.0f};
    static constexpr float MIN_MASS = AVAILABLE_MASSES.front();
    static constexpr float MAX_MASS = AVAILABLE_MASSES.back();
    static constexpr float BLACK_HOLE_MASS = MAX_MASS * 75.0f;
    static constexpr float GRAVITY_FORCE_REALISTIC_ENGINE = 150.0f;
    static constexpr float GRAVITY_FORCE_LEGACY_ENGINE = 0.051f;
    static constexpr float DEFAULT_HSV_COLOR_STEP = 60.0f;
    static constexpr float MAX_HSV_COLOR_VALUE = 360.0f;
    static constexpr float CLOUD_Z_AXIS_DIFFUSION_FACTOR = 20.0f;
    static constexpr float MIN_CLOUD_RADIUS = 350.0f;
    static constexpr int ASTEROID_CLOUD_ID = -1;  // the add menu's body index that means "a cloud"
    // Camera defaults for system files without camera entries; replaced when a default system is built.
    static inline glm::vec3 INITIAL_CAMERA_DIFF_LOCATION{-1460.9246f, 956.8965f, -5823.389f};
    static inline glm::quat INITIAL_CAMERA_ROTATION{1.0f, 0.1f, 0.1f, 0.0f};  // (w, x, y, z), not normalised

    // Bodies of the running system in creation order. A body leaves this list when it is removed or
    // destroyed (Planet::onDestroy), so an entry never outlives its scene object.
    static inline std::vector<Planet*> planets;
    // Pending merges since the last frame with a step: body -> result it merges into, and result ->
    // its bodies in joining order. Keys are live bodies (a destroyed body drops its group).
    static inline InsertionOrderedMap<Planet*, PendingResult> collidingToResult;
    static inline InsertionOrderedMap<PendingResult, std::vector<Planet*>> resultToColliding;
    static inline int usedPlanets = 0;             // bodies in `planets` placed by the player
    static inline float gravityForce = 1.0f;       // constant of the engine in use
    static inline bool IsRealisticEngineUsed = false;
    static inline bool IsPaused = false;           // set by the in-game pause setting
    static inline float AnimationSpeedCounter = 1.0f;  // frames left until the next step
    static inline float AnimationSpeedDelay = 1.0f;    // frames between steps
    static inline float AnimationSpeedFactor = 20.0f;  // a delay of this or more stops the simulation
    static inline BodyArrays bodies;                   // scratch space of the gravity step, reused
    static inline std::int64_t stepsRun = 0;           // simulation steps since process start; time of the timeline

    // Scene references, recorded when the simulation scene starts (PlanetsModelMB). Without a body
    // template the default one (PlanetTemplate) is used, so the model also runs without a screen.
    static inline std::function<GameObject*()> planetTemplate;
    static inline GameObject* cameraRig = nullptr;        // cleared by PlanetsModelMB::onDestroy
    static inline Transform* cameraTransform = nullptr;   // cleared by PlanetsModelMB::onDestroy
    static inline std::function<void(std::string_view)> usedPlanetsText;  // shows the body count
    // Calls up to higher layers, installed by them.
    static inline std::function<void()> sceneStartHandler;                   // initPlanets
    static inline std::function<void(Planet&, Planet&)> collisionListener;   // notifyPlanetCollision

    static void reset();

    // Body list and driver.
    static Planet* initPlanet(const PlanetData& planetData, bool flash);
    static void removePlanet(Planet* planetToRemove);
    static Planet* getLargestPlanet();
    static const PlanetData* getLargestPlanetData(const std::vector<PlanetData>& list);
    static int getUsedPlanets() { return usedPlanets; }
    static void updateUsedPlanetsText();
    static void updateAnimationSpeed();
    static void runFrame();  // the per-frame driver: spins the bodies, then steps when the counter allows

    // Engines.
    static void calculateGravityInteractionRealistic();
    // The step's two ends: bodies' records into `bodies`, and back with each transform set once.
    static void gatherBodies();
    static void scatterBodies(bool withForce);
    static void calculateGravityInteractionLegacy();
    static void updateGravityForce();
    static void updateGravityEngineUsageFromSettings();

    // Collisions and merges.
    static void registerCollision(Planet& planet1, Planet& planet2);
    static std::optional<PlanetData> getResultingCollisionPlanet(const PlanetData& p1, const PlanetData& p2);
    // The same with the result's trail time given: reads no setting, so forecasts on other
    // threads can merge.
    static std::optional<PlanetData> mergeRecords(const PlanetData& p1, const PlanetData& p2, float trailTime);
    static glm::vec3 getVelocityAfterImpact(glm::vec3 velocity1, float mass1, glm::vec3 velocity2, float mass2);

    // Defaults of a mass.
    static float getDefaultMassForPlanetIndex(int oneBasedPlanetIndex);
    static float getDefaultRadiusForMass(float mass);
    static float getDefaultScaleForMass(float mass);
    static std::string getDefaultMaterialIdForMass(float mass);
    static glm::vec4 getDefaultColorForMass(float mass);  // r, g, b, a
    // A body record with the defaults for a zero scale and a missing material.
    static PlanetData makePlanetData(float mass, glm::vec3 location, glm::vec3 speed, glm::vec3 scale,
                                     float trailTime, bool isManuallyAdded, std::optional<std::string> materialId);

    // Creating bodies and orbits.
    static Planet* addPlanet(float mass, glm::vec3 position, glm::vec3 speed, glm::vec3 scale, float trailTime,
                             bool isManuallyAdded, std::optional<std::string> planetType);
    static Planet* addNewPlanet(float mass, glm::vec3 position, glm::vec3 speed,
                                std::optional<std::string> planetType, const Transform& trans);
    static Planet* getClosestPlanetToLocation(glm::vec3 location);
    static const PlanetData* getClosestPlanetData(const std::vector<PlanetData>& list, glm::vec3 location);
    // The body of `list` a new body at `position` would orbit under the orbit-mode setting.
    static std::optional<std::uint32_t> orbitTargetIndex(const std::vector<PlanetData>& list, glm::vec3 position);
    static void orbitPlanet(Planet* planet, Planet* planetToOrbit, const Transform& trans);
    static void orbitPlanetRealistic(Planet* planet, Planet* planetToOrbit, const Transform& trans);
    static void orbitPlanetLegacy(Planet* planet, Planet* planetToOrbit, const Transform& trans);
    // The orbit rules on records (the two bodies must differ): forecasts orbit copies.
    static void orbitData(PlanetData& planet, PlanetData& planetToOrbit, const Transform& trans);
    static void orbitDataRealistic(PlanetData& planet, PlanetData& planetToOrbit);
    static void orbitDataLegacy(PlanetData& planet, PlanetData& planetToOrbit, const Transform& trans);
    static void addNewAsteroidsCloud(glm::vec3 position, float cloudRadius, const Transform& trans);

    // Bulk operations.
    static void removeAllPlanets();
    static void removeAllPlanetsOutsideViewport();
    static void stopPlanetShifts();
    static void showHidePlanetsTrails();

    // Drops every pending merge (leaving the scene, removing all bodies).
    static void dropPendingMerges();
    // The scene is being taken down (PlanetsModelMB::onDestroy): the pending merges are dropped and
    // the bodies going with the scene leave the list.
    static void endScene();
    // Called by Planet::onDestroy: forgets the body and drops the pending merge it belongs to.
    static void forgetPlanet(Planet& planet);
    // Makes `list` the body list, in its order (a moment of the timeline brought back).
    static void relist(std::vector<Planet*> list);
    // Where a body stands in `planets`; none once it has left the list.
    static std::optional<std::size_t> listIndexOf(const Planet& planet);

private:
    static Planet* orbitTargetFor(glm::vec3 position);
    static bool detachPlanet(Planet* planet);  // removePlanet without the engine re-read
    // The same for many bodies, taken out of `planets` in one pass; returns how many were listed.
    static std::size_t detachPlanets(const std::vector<Planet*>& leaving);
    static bool isListed(const Planet& planet);
    static constexpr std::size_t NOT_LISTED = std::numeric_limits<std::size_t>::max();  // Planet::listIndex
    // Takes every body marked leaving (listIndex cleared) out of `planets`, keeping the order.
    static void closeListGaps();
    static void applyPendingMerges();
};

}  // namespace orbavel
