/*
 * Turns two fixed tables of bodies, camera and engine choice into complete system records. Both
 * getters go through defaultSystem, which makes each body with PlanetsModel::makePlanetData and
 * wraps the list with makeSaveGameData. It also writes the camera defaults held in PlanetsModel,
 * so the system built last decides them.
 */
#include "systemfiles/DefaultSystems.h"

#include <initializer_list>
#include <string>

#include "profile/UserDataUtils.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SaveGameDataCreation.h"

namespace orbavel {

namespace {
// Filled by position from the brace lists below, so the field order must match the tables:
// material, mass, location, speed.
struct DefaultBody {
    const char* materialId;
    float mass;
    glm::vec3 location;
    glm::vec3 speed;
};

// Every decimal here is the shortest text of the exact float32 the system was made with.
SaveGameData defaultSystem(std::initializer_list<DefaultBody> bodies, glm::vec3 cameraLocation,
                           glm::quat cameraRotation, bool realistic) {
    const float trailTime = UserDataUtils::getPlanetTrailLength();
    std::vector<PlanetData> planets;
    for (const DefaultBody& body : bodies) {
        planets.push_back(PlanetsModel::makePlanetData(body.mass, body.location, body.speed, glm::vec3(0.0f),
                                                       trailTime, false, std::string(body.materialId)));
    }
    // The camera default is an offset from the first body, so the list must not be empty and its
    // first entry matters; in both tables that is the heaviest body. For the legacy system x is
    // 4717.582 - (-178.9813) = 4896.5633. This has to come before the list is moved away below.
    PlanetsModel::INITIAL_CAMERA_DIFF_LOCATION = cameraLocation - planets.front().Location.toVector3();
    PlanetsModel::INITIAL_CAMERA_ROTATION = cameraRotation;
    SaveGameData data = makeSaveGameData(std::move(planets), SerializableVector3(cameraLocation),
                                         SerializableQuaternion(cameraRotation), "");
    // Set after the call because makeSaveGameData leaves the flag false.
    data.useRealisticGravityEngine = realistic;
    return data;
}
}  // namespace

SaveGameData DefaultSystems::getDefaultSaveDataRealistic() {
    return defaultSystem(
        {
            {"PLANET_7", 753572.1f, {1111.688f, -1588.013f, -1022.602f}, {-0.08985431f, 0.08346112f, 0.07693325f}},
            {"ASTEROID", 10.0f, {-1447.692f, -851.6624f, 278.4855f}, {-67.03944f, -179.9186f, -7.828934f}},
            {"PLANET_8", 215.5135f, {364.577f, -6184.258f, -2019.832f}, {133.3796f, -12.29526f, -71.17104f}},
            {"PLANET_4", 601.627f, {-3644.867f, -5592.591f, 107.7026f}, {63.61396f, -96.4796f, -66.151f}},
            {"ASTEROID", 10.0f, {3327.436f, -7645.396f, 2688.397f}, {-7.234756f, -68.34294f, -102.2428f}},
        },
        {1418.881f, -11440.01f, 481.3811f},
        glm::quat(0.1995993f, -0.1307235f, -0.8123935f, -0.5320604f),  // (w, x, y, z)
        true);
}

SaveGameData DefaultSystems::getDefaultSaveDataLegacy() {
    return defaultSystem(
        {
            {"PLANET_4", 100000.0f, {-178.9813f, -244.8246f, 2006.311f}, {0.3568003f, 0.0001272412f, -0.6073966f}},
            {"PLANET_3", 1100.0f, {-3420.939f, -241.9355f, -180.9484f}, {-38.48071f, 0.1875228f, 57.9024f}},
            {"PLANET_6", 100.0f, {1228.078f, -247.3778f, 4660.184f}, {62.04071f, 0.06369253f, -26.98816f}},
            {"ASTEROID", 10.0f, {1655.142f, -247.788f, 1807.691f}, {-7.527343f, -0.1827228f, -70.36968f}},
            {"ASTEROID", 10.0f, {22.35647f, 3785.164f, 3762.209f}, {51.99224f, -22.35422f, 44.94981f}},
        },
        {4717.582f, 1159.709f, 5278.204f},
        glm::quat(-0.4714867f, -0.05524897f, 0.8741595f, -0.1024343f),  // (w, x, y, z)
        false);
}

}  // namespace orbavel
