/*
 * Checks the text that a system is saved as: the keys, the order of rows, the number format and
 * what happens to values that are not finite. Tests look either at the rows from getDataRows or at
 * the bytes on disk after writeSaveGameData. Most build on oneSunSystem, whose saved form has to
 * equal ONE_SUN_FILE, so that constant also serves to show whether a file was replaced or left
 * alone.
 */
#include <cmath>

#include "common/StorageFileName.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemFilesTest.h"

namespace orbavel {
namespace {

using Entries = SystemFile::Entries;

class SystemFileWriter : public testing::SystemFilesTest {};
using testing::ONE_SUN_FILE;

// One sun at the origin placed by the player, realistic engine, default skybox, camera rig at
// (-1460.9246, 956.8965, -5823.389) without rotation.
SaveGameData oneSunSystem() {
    PlanetData sun;
    sun.Mass = 2500000.0f;
    sun.TrailTime = 15.0f;
    sun.IsManuallyAdded = true;
    sun.MaterialId = "SUN";
    // The example stores a scale of 1473.18, so a change to the default scale for this mass also
    // breaks the byte comparisons.
    const float scale = PlanetsModel::getDefaultScaleForMass(sun.Mass);
    sun.Scale = {scale, scale, scale};
    SaveGameData data;
    data.PlanetsData = {sun};
    data.CameraLocation = {-1460.9246f, 956.8965f, -5823.389f};
    data.CameraRotation = {0.0f, 0.0f, 0.0f, 1.0f};
    data.useRealisticGravityEngine = true;
    return data;
}

TEST(SystemFileKeys, ScalarAndVectorKeys) {
    EXPECT_EQ(SystemFile::getSaveKey("PARAMETER_PARTICLES_COUNT", -1), "PARAMETER_PARTICLES_COUNT");
    EXPECT_EQ(SystemFile::getSaveKey("PARAMETER_PARTICLE_MASS", 12), "PARAMETER_PARTICLE_MASS_12");
    // The axis is passed in lower case and written in upper case, before the index.
    EXPECT_EQ(SystemFile::getSaveVectorKey("PARAMETER_PARTICLE_LOCATION", 'x', 0), "PARAMETER_PARTICLE_LOCATION_X_0");
    EXPECT_EQ(SystemFile::getSaveVectorKey("CAMERA_ROTATION", 'w', -1), "CAMERA_ROTATION_W");
}

TEST_F(SystemFileWriter, OneSunSystemIsTheTwentyThreeLineExampleByteForByte) {
    const auto file = Utils::getFullStorageFileName("one sun", Utils::SAVE_FILE_EXTENSION);
    SystemFile::writeSaveGameData(oneSunSystem(), file);
    EXPECT_EQ(contents(file), ONE_SUN_FILE);
}

TEST_F(SystemFileWriter, NoneMaterialIsAnEmptyValueAndBodiesFollowInOrder) {
    SaveGameData data = oneSunSystem();
    PlanetData asteroid;
    asteroid.Mass = 10.0f;
    asteroid.Location = {1.875e8f, -0.08985431f, 1e-5f};
    data.PlanetsData.push_back(asteroid);
    data.useRealisticGravityEngine = false;
    data.SkyboxName = "skybox_nebula";
    const Entries rows = SystemFile::getDataRows(data);
    // One body takes 23 rows: 2 at the head, 13 for the body, 7 for the camera and 1 for the
    // engine. Each further body adds 13, so the second one fills rows 15 to 27.
    ASSERT_EQ(rows.size(), 23u + 13u);
    EXPECT_EQ(rows[0], "SKYBOX_MATERIAL_ID=skybox_nebula");
    EXPECT_EQ(rows[1], "PARAMETER_PARTICLES_COUNT=2");
    EXPECT_EQ(rows[15], "PARAMETER_PARTICLE_LOCATION_X_1=1.875E+08");
    EXPECT_EQ(rows[16], "PARAMETER_PARTICLE_LOCATION_Y_1=-0.08985431");
    EXPECT_EQ(rows[17], "PARAMETER_PARTICLE_LOCATION_Z_1=1E-05");
    EXPECT_EQ(rows[26], "PARAMETER_PARTICLE_MANUALLY_ADDED_1=False");
    EXPECT_EQ(rows[27], "PARAMETER_PARTICLE_MATERIAL_ID_1=");
    EXPECT_EQ(rows.back(), "REALISTIC_GRAVITY_ENGINE=False");
}

TEST_F(SystemFileWriter, SavingAgainWithFewerBodiesReplacesTheWholeFile) {
    const auto file = Utils::getFullStorageFileName("again", Utils::SAVE_FILE_EXTENSION);
    SaveGameData many = oneSunSystem();
    // Forty bodies make a much longer file than one, so any old text left behind the shorter
    // second save would show up in the comparison.
    many.PlanetsData.resize(40, many.PlanetsData.front());
    SystemFile::writeSaveGameData(many, file);
    SystemFile::writeSaveGameData(oneSunSystem(), file);
    EXPECT_EQ(contents(file), ONE_SUN_FILE);
}

TEST_F(SystemFileWriter, NoFileGetsNaNOrInfinity) {
    SaveGameData data = oneSunSystem();
    data.PlanetsData[0].Location.y = std::nanf("");
    data.PlanetsData[0].Mass = std::nanf("");
    data.PlanetsData[0].TrailTime = std::nanf("");
    const Entries rows = SystemFile::getDataRows(data);
    // NaN is written as the value the reader takes for it.
    EXPECT_EQ(rows[3], "PARAMETER_PARTICLE_LOCATION_Y_0=0");
    EXPECT_EQ(rows[11], "PARAMETER_PARTICLE_MASS_0=1");
    EXPECT_EQ(rows[12], "PARAMETER_PARTICLE_TRAIL_TIME_0=1");

    const auto file = Utils::getFullStorageFileName("far", Utils::SAVE_FILE_EXTENSION);
    // A complete file is saved first, so that the failed save below has something it could damage.
    SystemFile::writeSaveGameData(oneSunSystem(), file);
    data = oneSunSystem();
    data.PlanetsData[0].Speed.z = -INFINITY;
    // Unlike NaN, an infinite number has no replacement: the save throws, and the earlier file
    // keeps its content.
    EXPECT_THROW(SystemFile::writeSaveGameData(data, file), SystemFileError);
    EXPECT_EQ(contents(file), ONE_SUN_FILE);
}

}  // namespace
}  // namespace orbavel
