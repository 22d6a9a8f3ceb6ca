/*
 * Loads systems from rows or from disk and checks the resulting record, or the log line left when
 * loading gives none. Most tests start from the one-sun example, swap some rows through
 * exampleWith and load the result with read. Tests that expect a failure call the loader directly,
 * because read throws on an empty result. Loading also shifts bodies and camera by the bodies'
 * average position, so expected locations are relative to that average and not the numbers in the
 * rows.
 */
#include <cmath>
#include <limits>

#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "engine/DataFolder.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/DefaultSystems.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemFilesTest.h"

namespace orbavel {
namespace {

using Rows = std::vector<std::string>;
using testing::ONE_SUN_FILE;

class SystemFileReader : public testing::SystemFilesTest {
protected:
    static Rows exampleRows() {
        std::vector<std::string> rows;
        std::string text = ONE_SUN_FILE;
        // Each row is cut at its newline and loses it. Text after the last newline would be
        // dropped, so the example has to end with one.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(text.substr(start, end - start));
        return rows;
    }
    // The example system with some rows replaced or added (a row "KEY=" drops KEY's own row).
    static Rows exampleWith(const Rows& changes) {
        Rows rows = exampleRows();
        for (const std::string& change : changes) {
            // The key keeps its '=', so a change to PARAMETER_PARTICLE_MASS_1= cannot also remove
            // PARAMETER_PARTICLE_MASS_10=. Every change needs a '=': without one the position
            // wraps round to 0, the key is empty and all rows are erased.
            const std::string key = change.substr(0, change.find('=') + 1);
            std::erase_if(rows, [&key](const std::string& row) { return row.starts_with(key); });
            // Replaced rows move to the end, which is harmless because the loader finds values by
            // key and not by position.
            if (change.size() > key.size()) rows.push_back(change);
        }
        return rows;
    }
    static SaveGameData read(const Rows& rows) {
        auto data = SystemFile::loadGameDataFromDataRows(rows, "test");
        // An exception ends the test here, since the fatal ASSERT macros work only in functions
        // that return void.
        if (!data) throw std::runtime_error("the rows did not read");
        return *data;
    }
};

TEST_F(SystemFileReader, ExampleFileRoundTripsExactly) {
    const auto file = Utils::getFullStorageFileName("one sun", Utils::SAVE_FILE_EXTENSION);
    // The only body stands at the origin, so centring shifts nothing and the numbers can come back
    // unchanged.
    TextFile::replaceWithLines(file, exampleRows());
    const auto data = SystemFile::loadGameDataFromFile("one sun");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->SaveName, "one sun");
    EXPECT_EQ(data->SkyboxName, "skybox_default");
    EXPECT_TRUE(data->useRealisticGravityEngine);
    ASSERT_EQ(data->PlanetsData.size(), 1u);
    EXPECT_EQ(data->PlanetsData[0].MaterialId, "SUN");
    EXPECT_TRUE(data->PlanetsData[0].IsManuallyAdded);
    // Writing over the file that was just read means the bytes compared below are the writer's,
    // not those of the rows stored above.
    SystemFile::writeSaveGameData(*data, file);
    EXPECT_EQ(contents(file), ONE_SUN_FILE);
}

TEST_F(SystemFileReader, WrittenSystemReadsBackMovedToItsAverage) {
    SaveGameData saved;
    saved.CameraLocation = {100.0f, 200.0f, -3000.0f};
    saved.CameraRotation = {0.1f, -0.2f, 0.3f, 0.9f};
    saved.SkyboxName = "skybox_nebula";
    const float masses[] = {753572.1f, 10.0f, 215.5135f};
    for (int i = 0; i < 3; ++i) {
        // The locations are about (0.123, 0, 7), (1000.123, -50.5, 7) and (2000.123, -101, 7).
        // Their average is the second one, so after loading the bodies stand near x = -1000, 0 and
        // 1000. Only the middle body is marked as manually added.
        PlanetData planet = PlanetsModel::makePlanetData(masses[i], {1000.0f * i + 0.123456f, -50.5f * i, 7.0f},
                                                         {-0.08985431f * i, 1.875e8f, 1e-5f}, glm::vec3(0.0f),
                                                         3.5f, i == 1, "PLANET_" + std::to_string(i + 1));
        saved.PlanetsData.push_back(planet);
    }
    const auto file = Utils::getFullStorageFileName("three", Utils::SAVE_FILE_EXTENSION);
    SystemFile::writeSaveGameData(saved, file);
    const auto loaded = SystemFile::loadGameDataFromFile("three");
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->PlanetsData.size(), 3u);

    const glm::vec3 average = (saved.PlanetsData[0].Location.toVector3() + saved.PlanetsData[1].Location.toVector3() +
                               saved.PlanetsData[2].Location.toVector3()) / 3.0f;
    // Text keeps about seven digits, so 1000.123456 is stored as roughly 1000.123. Positions are
    // therefore compared within 0.001 on each axis.
    const auto near = [](glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-3f))); };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PlanetData& before = saved.PlanetsData[i];
        const PlanetData& after = loaded->PlanetsData[i];
        EXPECT_TRUE(near(after.Location.toVector3(), before.Location.toVector3() - average));
        // Speeds are not shifted by centring. 1.875e8 and 1e-5 have few digits and survive the
        // text exactly, while x for the third body is about -0.17970862, one digit too long, and
        // needs a tolerance.
        EXPECT_EQ(after.Speed.y, before.Speed.y);
        EXPECT_EQ(after.Speed.z, before.Speed.z);
        EXPECT_NEAR(after.Speed.x, before.Speed.x, 1e-7f);
        EXPECT_NEAR(after.Scale.x, before.Scale.x, before.Scale.x * 1e-6f);
        EXPECT_NEAR(after.Mass, before.Mass, before.Mass * 1e-6f);
        EXPECT_EQ(after.TrailTime, 3.5f);
        EXPECT_EQ(after.IsManuallyAdded, before.IsManuallyAdded);
        EXPECT_EQ(after.MaterialId, before.MaterialId);
    }
    EXPECT_TRUE(near(loaded->CameraLocation.toVector3(), saved.CameraLocation.toVector3() - average));
    EXPECT_EQ(loaded->CameraRotation, saved.CameraRotation);
    EXPECT_EQ(loaded->SkyboxName, "skybox_nebula");
    EXPECT_FALSE(loaded->useRealisticGravityEngine);
}

TEST_F(SystemFileReader, AbsentNaNAndUnparsableValuesTakeTheirDefaults) {
    // These rows stand alone, without the example. Index 5 lies beyond the count of 3 and
    // UNKNOWN_KEY belongs to nothing, so both are ignored and do not make the load fail.
    const SaveGameData data = read({"PARAMETER_PARTICLES_COUNT=3", "PARAMETER_PARTICLE_MASS_0=NaN",
                                    "PARAMETER_PARTICLE_MASS_1=abc", "PARAMETER_PARTICLE_MASS_2=100",
                                    "PARAMETER_PARTICLE_TRAIL_TIME_2=nan", "PARAMETER_PARTICLE_MATERIAL_ID_0=",
                                    "PARAMETER_PARTICLE_MANUALLY_ADDED_1= TRUE ", "PARAMETER_PARTICLE_MANUALLY_ADDED_2=yes",
                                    "PARAMETER_PARTICLE_SCALE_X_2=5", "PARAMETER_PARTICLE_LOCATION_X_5=99",
                                    "CAMERA_LOCATION_Z=-10", "UNKNOWN_KEY=1"});
    ASSERT_EQ(data.PlanetsData.size(), 3u);
    const PlanetData& nanMass = data.PlanetsData[0];
    // NaN counts as absent and gives the default mass 1. The text abc is present but not a number,
    // so the next body gets mass 0 instead.
    EXPECT_EQ(nanMass.Mass, 1.0f);
    EXPECT_EQ(nanMass.TrailTime, 1.0f);
    EXPECT_FALSE(nanMass.IsManuallyAdded);
    EXPECT_TRUE(nanMass.MaterialId->starts_with("PLANET_")) << *nanMass.MaterialId;  // a random planet look
    EXPECT_EQ(nanMass.Scale, SerializableVector3(1.2f, 1.2f, 1.2f));                  // the default for mass 1
    EXPECT_EQ(data.PlanetsData[1].Mass, 0.0f);
    // The value is " TRUE " with blanks and capitals, and still counts as true; "yes" on the next
    // body does not.
    EXPECT_TRUE(data.PlanetsData[1].IsManuallyAdded);
    EXPECT_FALSE(data.PlanetsData[2].IsManuallyAdded);
    EXPECT_EQ(data.PlanetsData[2].TrailTime, 1.0f);
    EXPECT_EQ(data.PlanetsData[2].Scale, SerializableVector3(5.0f, 0.0f, 0.0f));  // not zero: kept as read
    EXPECT_EQ(data.SkyboxName, "skybox_default");
    EXPECT_FALSE(data.useRealisticGravityEngine);
    for (const PlanetData& planet : data.PlanetsData) EXPECT_EQ(planet.Location, SerializableVector3());
    // One camera line is enough to keep the camera as read, with the missing axes at 0. No body
    // has a location, so the average is zero and -10 stays.
    EXPECT_EQ(data.CameraLocation, SerializableVector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(data.CameraRotation, SerializableQuaternion(0.0f, 0.0f, 0.0f, 0.0f));  // a rotation is never made up
}

TEST_F(SystemFileReader, EngineLineSelectsTheEngineInAnyCase) {
    struct Row { const char* line; bool realistic; };
    // The last row has nothing after the '=', so exampleWith drops the line and the case tests a
    // file that names no engine.
    const Row rows[] = {{"REALISTIC_GRAVITY_ENGINE=True", true}, {"REALISTIC_GRAVITY_ENGINE=true", true},
                        {"REALISTIC_GRAVITY_ENGINE=FALSE", false}, {"REALISTIC_GRAVITY_ENGINE=NaN", false},
                        {"REALISTIC_GRAVITY_ENGINE=", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(read(exampleWith({row.line})).useRealisticGravityEngine, row.realistic);
    }
}

TEST_F(SystemFileReader, CountsOutsideThePlayableRange) {
    struct Row { const char* count; std::optional<std::size_t> bodies; };
    // The limit of 100000 is inclusive. Text that is no number counts as 0, and so does a negative
    // count, even one too long for an integer, while an equally long positive count is refused.
    // Zero bodies still load here because the example has camera lines.
    const Row rows[] = {{"abc", 0}, {"NaN", 0}, {"-5", 0}, {" 1 ", 1}, {"100000", 100000},
                        {"100001", std::nullopt}, {"2147483647", std::nullopt}, {"99999999999999999999", std::nullopt},
                        {"-99999999999999999999", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        const auto data = SystemFile::loadGameDataFromDataRows(exampleWith({std::string("PARAMETER_PARTICLES_COUNT=") + row.count}), "");
        ASSERT_EQ(data.has_value(), row.bodies.has_value());
        if (data) {
            EXPECT_EQ(data->PlanetsData.size(), *row.bodies);
        }
    }
    // The log is not cleared between rows, so the line from the 100001 case can still be found
    // after the loop.
    EXPECT_TRUE(logged("UTILS: exception: PARAMETER_PARTICLES_COUNT is too large: 100001"));
}

TEST_F(SystemFileReader, NumbersBeyondTheFloatRangeMakeTheFileUnreadable) {
    struct Row { const char* name; Rows changes; const char* log; };
    // The largest float is about 3.4e38, so 1e39 and sixty nines cannot be held. In the last case
    // the average x is (-3e38 + 3e38 + 3e38) / 3 = 1e38, which would put the first body at -4e38.
    const Row rows[] = {
        {"huge location", {"PARAMETER_PARTICLE_LOCATION_X_0=1e39"}, "PARAMETER_PARTICLE_LOCATION_X_0 is beyond the range"},
        {"infinite mass", {"PARAMETER_PARTICLE_MASS_0=-Infinity"}, "PARAMETER_PARTICLE_MASS_0 is beyond the range"},
        {"huge camera", {"CAMERA_ROTATION_W=" + std::string(60, '9')}, "CAMERA_ROTATION_W is beyond the range"},
        // Both ends of the range: finite alone, beyond it once centred.
        {"too far apart", {"PARAMETER_PARTICLES_COUNT=3", "PARAMETER_PARTICLE_LOCATION_X_0=-3e38",
                           "PARAMETER_PARTICLE_LOCATION_X_1=3e38", "PARAMETER_PARTICLE_LOCATION_X_2=3e38"},
         "the system spans more than the game's numbers hold"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing first keeps a message from an earlier row from satisfying this row's check.
        logLines.clear();
        EXPECT_FALSE(SystemFile::loadGameDataFromDataRows(exampleWith(row.changes), "").has_value());
        EXPECT_TRUE(logged(std::string("UTILS: exception: ") + row.log));
    }
}

TEST_F(SystemFileReader, CentringBodiesNearTheRangesEndsKeepsEveryNumberFinite) {
    // Adding the two x values as floats would overflow at 6e38, although their average is just
    // 3e38. The y value has 400 zeros before its 1, too small even for a double, and must read as
    // 0 and not as out of range.
    const SaveGameData data = read(exampleWith({"PARAMETER_PARTICLES_COUNT=2", "PARAMETER_PARTICLE_LOCATION_X_0=3e38",
                                                "PARAMETER_PARTICLE_LOCATION_X_1=3e38", "CAMERA_LOCATION_X=3e38",
                                                "PARAMETER_PARTICLE_LOCATION_Y_1=0." + std::string(400, '0') + "1"}));
    ASSERT_EQ(data.PlanetsData.size(), 2u);
    for (const PlanetData& planet : data.PlanetsData) EXPECT_EQ(planet.Location, SerializableVector3());
    // The camera shares the bodies' x of 3e38, so the shift brings it to 0 as well.
    EXPECT_EQ(data.CameraLocation.x, 0.0f);
    EXPECT_TRUE(std::isfinite(data.CameraLocation.z));
}

TEST_F(SystemFileReader, UnreadableRowSetsGiveNoneAndALogLine) {
    struct Row { const char* name; Rows rows; const char* log; };
    Rows duplicate = exampleRows();
    // Added by hand, because exampleWith would remove the first mass row. The value equals the
    // example's, which shows that a repeated key is refused even when both rows agree.
    duplicate.push_back("PARAMETER_PARTICLE_MASS_0=2500000");
    const Row rows[] = {
        {"duplicate key", duplicate, "the key PARAMETER_PARTICLE_MASS_0 occurs more than once"},
        {"no count", exampleWith({"PARAMETER_PARTICLES_COUNT="}), "the file has no PARAMETER_PARTICLES_COUNT"},
        {"no camera and no body", {"PARAMETER_PARTICLES_COUNT=0"}, "the file has no camera entries and no body to place the camera by"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        logLines.clear();
        EXPECT_FALSE(SystemFile::loadGameDataFromDataRows(row.rows, "").has_value());
        EXPECT_TRUE(logged(std::string("UTILS: exception: ") + row.log));
    }
    logLines.clear();
    EXPECT_FALSE(SystemFile::loadGameDataFromFile("missing").has_value());
    // The log names the file with its extension, although the caller passed only the bare name.
    EXPECT_TRUE(logged("missing.ssi"));
}

TEST_F(SystemFileReader, WithoutCameraLinesTheCameraLooksAtTheHeaviestBody) {
    // The second body is the heaviest. Axes without a row are 0, so the bodies stand at (0, 0, 0)
    // and (100, 40, 0).
    const Rows bodies = {"PARAMETER_PARTICLES_COUNT=2", "PARAMETER_PARTICLE_MASS_0=10", "PARAMETER_PARTICLE_MASS_1=1000",
                         "PARAMETER_PARTICLE_LOCATION_X_1=100", "PARAMETER_PARTICLE_LOCATION_Y_1=40"};
    // Process-start camera defaults: the heaviest body at (100, 40, 0) plus (-1460.9246, 956.8965,
    // -5823.389), then shifted with the bodies by their average (50, 20, 0).
    SaveGameData data = read(bodies);
    // This read has to come before the default system is built, since that call changes the camera
    // defaults used here. x comes to 100 - 1460.9246 - 50 = -1410.9246.
    EXPECT_EQ(data.CameraLocation,
              SerializableVector3(100.0f + -1460.9246f - 50.0f, 40.0f + 956.8965f - 20.0f, -5823.389f));
    EXPECT_EQ(data.CameraRotation, SerializableQuaternion(0.1f, 0.1f, 0.0f, 1.0f));

    // A default system built since then brings its own camera difference and rotation.
    DefaultSystems::getDefaultSaveDataLegacy();
    data = read(bodies);
    // Taken after the default system was built, so it is the difference in force for the second
    // read. The rows are the same in both reads, and only this shared state differs.
    const glm::vec3 diff = PlanetsModel::INITIAL_CAMERA_DIFF_LOCATION;
    EXPECT_EQ(data.CameraLocation, SerializableVector3(100.0f + diff.x - 50.0f, 40.0f + diff.y - 20.0f, diff.z));
    EXPECT_EQ(data.CameraRotation, SerializableQuaternion(-0.05524897f, 0.8741595f, -0.1024343f, -0.4714867f));
}

TEST_F(SystemFileReader, FileSavedUnderACommaCultureReadsTheSame) {
    // The comma is a decimal mark and not a thousands separator: 1473,18 is 1473.18. It also works
    // before an exponent, where 1,875E+08 is 187500000.
    const SaveGameData comma = read(exampleWith({"PARAMETER_PARTICLE_SCALE_X_0=1473,18", "CAMERA_LOCATION_X=-1460,925",
                                                 "CAMERA_ROTATION_W=0,5", "PARAMETER_PARTICLE_MASS_0=1,875E+08"}));
    const SaveGameData point = read(exampleWith({"PARAMETER_PARTICLE_SCALE_X_0=1473.18", "CAMERA_LOCATION_X=-1460.925",
                                                 "CAMERA_ROTATION_W=0.5", "PARAMETER_PARTICLE_MASS_0=1.875E+08"}));
    EXPECT_EQ(comma.PlanetsData, point.PlanetsData);
    EXPECT_EQ(comma.CameraLocation, point.CameraLocation);
    EXPECT_EQ(comma.CameraRotation.w, 0.5f);
    EXPECT_EQ(comma.PlanetsData[0].Mass, 1.875e8f);
}

TEST_F(SystemFileReader, FileNamesFromOutsideCannotLeaveTheDataFolder) {
    const auto outside = DataFolder::path().parent_path() / "outside.ssi";
    // The file exists and holds rows that load, so the empty result below comes from the name and
    // not from a missing or broken file.
    TextFile::replaceWithLines(outside, exampleRows());
    EXPECT_FALSE(SystemFile::loadGameDataFromFile("../outside").has_value());
}

}  // namespace
}  // namespace orbavel
