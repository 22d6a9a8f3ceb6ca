/*
 * Pins the two built-in systems, realistic and legacy, down to the text of their saved rows.
 * expectBodies() turns the save data into rows, looks up material, mass, location and speed by key
 * and compares them as strings, then checks the remaining fields on the data itself. The tests add
 * the camera, the engine flag and the camera difference that building a default system leaves in
 * PlanetsModel. The last test covers the trail time and the sky, which come from the player's
 * settings and profile.
 */
#include "systemfiles/DefaultSystems.h"

#include "profile/ModuleGameDataManager.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemFilesTest.h"

namespace orbavel {
namespace {

class DefaultSystemsTest : public testing::SystemFilesTest {};

// Expected values are text and not floats, so "753572.1" checks how the number is written as well
// as its value.
struct BodyText { const char* material; const char* mass; const char* location[3]; const char* speed[3]; };

// The rows a default system writes show the decimals of its table, since none of them has more
// than 7 significant digits.
void expectBodies(const SaveGameData& data, const std::vector<BodyText>& table) {
    const SystemFile::Entries rows = SystemFile::getDataRows(data);
    // Returns what follows `key=` in the first row that starts so. The "=" belongs to the match,
    // so a key that is merely the beginning of a longer one does not hit the longer one's row. A
    // missing row gives "<absent>", which then shows up in the failed comparison.
    const auto value = [&rows](const std::string& key) -> std::string {
        for (const std::string& row : rows)
            if (row.starts_with(key + "=")) return row.substr(key.size() + 1);
        return "<absent>";
    };
    // Has to stop here on a mismatch, because the loop indexes both lists by the table's size.
    // ASSERT leaves just this helper; the calling test carries on with its own checks.
    ASSERT_EQ(data.PlanetsData.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "body " << i);
        const int index = static_cast<int>(i);
        const BodyText& body = table[i];
        EXPECT_EQ(value(SystemFile::getSaveKey("PARAMETER_PARTICLE_MATERIAL_ID", index)), body.material);
        EXPECT_EQ(value(SystemFile::getSaveKey("PARAMETER_PARTICLE_MASS", index)), body.mass);
        const char xyz[] = {'X', 'Y', 'Z'};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(value(SystemFile::getSaveVectorKey("PARAMETER_PARTICLE_LOCATION", xyz[c], index)), body.location[c]);
            EXPECT_EQ(value(SystemFile::getSaveVectorKey("PARAMETER_PARTICLE_VELOCITY", xyz[c], index)), body.speed[c]);
        }
        const PlanetData& planet = data.PlanetsData[i];
        // Scale is not in the table: it must be the default for the body's mass, equal on all
        // three axes.
        const float scale = PlanetsModel::getDefaultScaleForMass(planet.Mass);
        EXPECT_EQ(planet.Scale, SerializableVector3(scale, scale, scale));
        EXPECT_EQ(planet.TrailTime, 15.0f);  // the trail-length setting's default
        EXPECT_FALSE(planet.IsManuallyAdded);
    }
}

TEST_F(DefaultSystemsTest, RealisticSystemAndItsCameraDifference) {
    const SaveGameData data = DefaultSystems::getDefaultSaveDataRealistic();
    expectBodies(data, {{"PLANET_7", "753572.1", {"1111.688", "-1588.013", "-1022.602"}, {"-0.08985431", "0.08346112", "0.07693325"}},
                        {"ASTEROID", "10", {"-1447.692", "-851.6624", "278.4855"}, {"-67.03944", "-179.9186", "-7.828934"}},
                        {"PLANET_8", "215.5135", {"364.577", "-6184.258", "-2019.832"}, {"133.3796", "-12.29526", "-71.17104"}},
                        {"PLANET_4", "601.627", {"-3644.867", "-5592.591", "107.7026"}, {"63.61396", "-96.4796", "-66.151"}},
                        {"ASTEROID", "10", {"3327.436", "-7645.396", "2688.397"}, {"-7.234756", "-68.34294", "-102.2428"}}});
    EXPECT_EQ(data.CameraLocation, SerializableVector3(1418.881f, -11440.01f, 481.3811f));
    EXPECT_EQ(data.CameraRotation, SerializableQuaternion(-0.1307235f, -0.8123935f, -0.5320604f, 0.1995993f));
    EXPECT_EQ(data.SaveName, "");
    EXPECT_TRUE(data.useRealisticGravityEngine);
    // The camera's location minus that of body 0: on x 1418.881 - 1111.688 = 307.193, on y
    // -11440.01 + 1588.013 = -9851.997. Neighbouring floats near 10000 are about 0.001 apart,
    // hence the tolerance. It must be read after the system is built, since the legacy test finds
    // other values in the same place.
    const glm::vec3 diff = PlanetsModel::INITIAL_CAMERA_DIFF_LOCATION;
    EXPECT_NEAR(diff.x, 307.193f, 1e-3f);
    EXPECT_NEAR(diff.y, -9851.997f, 1e-3f);
    EXPECT_NEAR(diff.z, 1503.983f, 1e-3f);
    EXPECT_EQ(SerializableQuaternion(PlanetsModel::INITIAL_CAMERA_ROTATION), data.CameraRotation);
}

TEST_F(DefaultSystemsTest, LegacySystemAndItsCameraDifference) {
    const SaveGameData data = DefaultSystems::getDefaultSaveDataLegacy();
    expectBodies(data, {{"PLANET_4", "100000", {"-178.9813", "-244.8246", "2006.311"}, {"0.3568003", "0.0001272412", "-0.6073966"}},
                        {"PLANET_3", "1100", {"-3420.939", "-241.9355", "-180.9484"}, {"-38.48071", "0.1875228", "57.9024"}},
                        {"PLANET_6", "100", {"1228.078", "-247.3778", "4660.184"}, {"62.04071", "0.06369253", "-26.98816"}},
                        {"ASTEROID", "10", {"1655.142", "-247.788", "1807.691"}, {"-7.527343", "-0.1827228", "-70.36968"}},
                        {"ASTEROID", "10", {"22.35647", "3785.164", "3762.209"}, {"51.99224", "-22.35422", "44.94981"}}});
    EXPECT_EQ(data.CameraLocation, SerializableVector3(4717.582f, 1159.709f, 5278.204f));
    EXPECT_EQ(data.CameraRotation, SerializableQuaternion(-0.05524897f, 0.8741595f, -0.1024343f, -0.4714867f));
    EXPECT_FALSE(data.useRealisticGravityEngine);
    // Now the legacy camera against the legacy body 0: on x 4717.582 + 178.9813 = 4896.563.
    const glm::vec3 diff = PlanetsModel::INITIAL_CAMERA_DIFF_LOCATION;
    EXPECT_NEAR(diff.x, 4896.563f, 1e-3f);
    EXPECT_NEAR(diff.y, 1404.534f, 1e-3f);
    EXPECT_NEAR(diff.z, 3271.893f, 1e-3f);
}

TEST_F(DefaultSystemsTest, TrailTimeAndSkyFollowTheSettings) {
    setSetting(GameConfigConstants::USER_DATA_PLANET_TRAILS_LENGTH_ID, "4.5");
    setSetting(ModuleGameDataManager::USER_DATA_PLAYER_SKIN_ID, "skybox_nebula");
    const SaveGameData data = DefaultSystems::getDefaultSaveDataRealistic();
    // The stored 4.5 takes the place of the 15 that expectBodies() finds without a setting.
    EXPECT_EQ(data.PlanetsData[3].TrailTime, 4.5f);
    EXPECT_EQ(data.SkyboxName, "skybox_nebula");
    ModuleGameDataManager::gameData.reset();  // no profile: no skin, so the default sky
    EXPECT_EQ(DefaultSystems::getDefaultSaveDataLegacy().SkyboxName, "skybox_default");
}

}  // namespace
}  // namespace orbavel
