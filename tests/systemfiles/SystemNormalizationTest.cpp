/*
 * Checks that a system is shifted so that the plain average of its bodies' positions lies at the
 * origin, with the camera and an optional pivot moved by the same amount. Bodies and camera belong
 * to the record passed in, while the pivot is reached through the static pointer cameraPoint,
 * which a test sets before the call.
 */
#include "systemfiles/SystemNormalization.h"

#include <cmath>

#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class SystemNormalizationTest : public testing::OrbavelTest {
protected:
    static SaveGameData systemAt(std::initializer_list<SerializableVector3> locations, SerializableVector3 camera) {
        SaveGameData data;
        for (const SerializableVector3& location : locations) {
            PlanetData planet;
            planet.Mass = 10.0f;
            planet.Location = location;
            // A known speed on every body lets a test see that the shift leaves speeds alone.
            planet.Speed = {1.0f, 2.0f, 3.0f};
            data.PlanetsData.push_back(planet);
        }
        data.CameraLocation = camera;
        return data;
    }
    glm::vec3 pivot{0.0f};
};

TEST_F(SystemNormalizationTest, MovesTheAverageToTheOriginWithCameraAndPivot) {
    pivot = {10.0f, 0.0f, 0.0f};
    SystemNormalization::cameraPoint = &pivot;
    // The average is (5, 0, 0), and this is subtracted from both bodies, the camera and the pivot.
    // Mass plays no part in it.
    SaveGameData data = systemAt({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, {5.0f, 0.0f, -100.0f});
    SaveGameData& result = SystemNormalization::getNormalizedSaveGameData(data);
    // The record is changed in place and the same object is returned, not a copy.
    EXPECT_EQ(&result, &data);
    EXPECT_EQ(data.PlanetsData[0].Location, SerializableVector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.PlanetsData[1].Location, SerializableVector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.CameraLocation, SerializableVector3(0.0f, 0.0f, -100.0f));
    EXPECT_EQ(pivot, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.PlanetsData[0].Speed, SerializableVector3(1.0f, 2.0f, 3.0f));
}

TEST_F(SystemNormalizationTest, NaNPositionsCameraAndPivotCountAsZero) {
    pivot = {NAN, 1.0f, 1.0f};
    SystemNormalization::cameraPoint = &pivot;
    // One NaN axis turns the whole position into zero, so the 4s of the first body do not count: y
    // averages (0 + 2 + 0) / 3. Camera and pivot are treated alike and end at minus the average.
    SaveGameData data = systemAt({{NAN, 4.0f, 4.0f}, {6.0f, 2.0f, 8.0f}, {0.0f, 0.0f, 1.0f}}, {0.0f, NAN, 0.0f});
    data.PlanetsData[2].Speed = {NAN, 0.0f, 0.0f};
    SystemNormalization::getNormalizedSaveGameData(data);
    // The NaN body stands at the origin, so the average is (2, 2/3, 3).
    EXPECT_EQ(data.PlanetsData[0].Location, SerializableVector3(-2.0f, -2.0f / 3.0f, -3.0f));
    EXPECT_EQ(data.PlanetsData[1].Location, SerializableVector3(4.0f, 2.0f - 2.0f / 3.0f, 5.0f));
    EXPECT_EQ(data.CameraLocation, SerializableVector3(-2.0f, -2.0f / 3.0f, -3.0f));
    EXPECT_EQ(pivot, glm::vec3(-2.0f, -2.0f / 3.0f, -3.0f));
    EXPECT_TRUE(std::isnan(data.PlanetsData[2].Speed.x));  // a NaN speed stays
}

TEST_F(SystemNormalizationTest, SystemWithoutBodiesStaysAsItIs) {
    pivot = {NAN, 0.0f, 0.0f};
    SystemNormalization::cameraPoint = &pivot;
    // Without bodies there is no average, so nothing moves and even the NaN values are not
    // replaced by zero.
    SaveGameData data = systemAt({}, {NAN, 3.0f, 4.0f});
    SystemNormalization::getNormalizedSaveGameData(data);
    EXPECT_TRUE(std::isnan(data.CameraLocation.x));
    EXPECT_TRUE(std::isnan(pivot.x));
}

TEST_F(SystemNormalizationTest, WithoutAPivotOnlyTheRecordMoves) {
    // No pivot is assigned in this test. A single body is its own average, so it lands exactly on
    // the origin.
    SaveGameData data = systemAt({{2.0f, 2.0f, 2.0f}}, {2.0f, 2.0f, 0.0f});
    SystemNormalization::getNormalizedSaveGameData(data);
    EXPECT_EQ(data.PlanetsData[0].Location, SerializableVector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.CameraLocation, SerializableVector3(0.0f, 0.0f, -2.0f));
}

}  // namespace
}  // namespace orbavel
