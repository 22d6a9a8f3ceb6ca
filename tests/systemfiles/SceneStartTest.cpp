/*
 * Checks what the simulation scene shows when it opens and what it stores when the application
 * pauses or the player saves. startScene() builds the camera rig, installs SceneStart and runs one
 * paused frame; the tests then read bodies, engine and sky from static state and the camera from
 * the rig. A usable system stored in the profile is shown again, otherwise a default one is built.
 * Settings and the stored system therefore have to be in place before startScene(), and a test
 * that starts twice calls leaveScene() in between.
 */
#include "systemfiles/SceneStart.h"

#include <cmath>

#include "common/StorageFileName.h"
#include "engine/World.h"
#include "engine/render/RenderSettings.h"
#include "simulation/PlanetsModelMB.h"
#include "systemfiles/DefaultSystems.h"
#include "systemfiles/SystemAutosave.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemNormalization.h"
#include "systemfiles/SystemSnapshot.h"
#include "systemfiles/SystemFilesTest.h"

namespace orbavel {
namespace {

class SceneStartTest : public testing::SystemFilesTest {
protected:
    void SetUp() override {
        SystemFilesTest::SetUp();
        // The pointer and the handler's `this` both reach into this fixture object, so they are
        // valid only while it lives.
        SystemNormalization::cameraPoint = &pivot;
        SceneStart::toastHandler = [this](std::string_view text) { toasts.emplace_back(text); };
    }
    // The simulation scene as its screen builds it: the camera rig carrying the model and the
    // autosave. The model is paused so the first frame shows the system exactly as it started.
    GameObject& startScene() {
        GameObject& rig = GameObject::create("CameraRig");
        rig.addComponent<PlanetsModelMB>();
        rig.addComponent<SystemAutosave>();
        SceneStart::install();
        PlanetsModel::IsPaused = true;
        runFrames(1);
        // The reference must not be used after leaveScene(), which destroys the scene's objects.
        return rig;
    }
    static void leaveScene() {
        World::destroySceneObjects();
        runFrames(1);
    }
    // Locations in the order of PlanetsModel::planets, which the tests match by index against the
    // saved list.
    static std::vector<glm::vec3> bodyLocations() {
        std::vector<glm::vec3> locations;
        for (const Planet* planet : PlanetsModel::planets) locations.push_back(planet->Data.Location.toVector3());
        return locations;
    }
    // The default tolerance allows for rounding when a whole system is shifted: between 4096 and
    // 8192 neighbouring floats are about 0.0005 apart. Pass 0 where nothing may have moved.
    static void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 2e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    glm::vec3 pivot{0.0f};
    std::vector<std::string> toasts;
};

TEST_F(SceneStartTest, FirstStartBuildsTheDefaultSystemOfTheChosenEngineNormalised) {
    struct Row { const char* setting; bool realistic; float gravity; };
    const Row rows[] = {{"true", true, 150.0f}, {"false", false, 0.051f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        setSetting(GameConfigConstants::USER_DATA_USE_REALISTIC_ENGINE_ID, row.setting);
        const SaveGameData expected =
            row.realistic ? DefaultSystems::getDefaultSaveDataRealistic() : DefaultSystems::getDefaultSaveDataLegacy();
        // Cleared for each row, so the "not found" message checked below must come from this row's
        // start.
        logLines.clear();
        GameObject& rig = startScene();

        const std::vector<glm::vec3> locations = bodyLocations();
        ASSERT_EQ(locations.size(), 5u);
        // The plain mean of the five locations has to lie at the origin; the masses do not weigh
        // in.
        glm::vec3 sum(0.0f);
        for (const glm::vec3& location : locations) sum += location;
        expectNear(sum / 5.0f, glm::vec3(0.0f));
        // Everything moved by the same offset: body 0 and the camera keep their difference.
        const glm::vec3 offset = locations[0] - expected.PlanetsData[0].Location.toVector3();
        for (std::size_t i = 0; i < 5; ++i) expectNear(locations[i] - expected.PlanetsData[i].Location.toVector3(), offset);
        // The camera has to be shifted along with the bodies, or the opening view would no longer
        // frame them as the default system intends.
        expectNear(rig.transform().position() - locations[0], PlanetsModel::INITIAL_CAMERA_DIFF_LOCATION);
        EXPECT_EQ(SerializableQuaternion(rig.transform().rotation()), expected.CameraRotation);
        // Its mass is 753572.1 in the realistic system and 100000 in the legacy one, far above the
        // others in both.
        EXPECT_EQ(pivot, locations[0]);  // body 0 is the heaviest
        EXPECT_EQ(PlanetsModel::IsRealisticEngineUsed, row.realistic);
        EXPECT_EQ(PlanetsModel::gravityForce, row.gravity);
        EXPECT_EQ(RenderSettings::skybox, "skybox_default");
        EXPECT_TRUE(logged("Save game data not found, loading default system"));
        EXPECT_FALSE(ModuleGameDataManager::getGameSpecificData().has_value());  // stored at the next snapshot
        EXPECT_TRUE(toasts.empty());
        // The first row's rig and bodies have to go before the second row builds its own.
        leaveScene();
    }
}

TEST_F(SceneStartTest, DamagedCurrentSystemGivesTheDefaultSystemAndAToast) {
    setSetting(GameConfigConstants::USER_DATA_USE_REALISTIC_ENGINE_ID, "false");
    SaveGameData damaged;
    damaged.PlanetsData.push_back(PlanetsModel::makePlanetData(10.0f, glm::vec3(1.0f), glm::vec3(0.0f), glm::vec3(0.0f),
                                                               1.0f, true, "ASTEROID"));
    // One NaN in the camera is enough to discard the whole system, although its single body is
    // sound.
    damaged.CameraLocation = {NAN, 0.0f, 0.0f};
    // The opposite of the setting above, so the false expected below shows that the engine comes
    // from the default system and not from the discarded one.
    damaged.useRealisticGravityEngine = true;
    ModuleGameDataManager::setGameSpecificData(damaged);
    startScene();
    EXPECT_EQ(toasts, std::vector<std::string>{"loading saved game failed"});
    EXPECT_TRUE(logged("NaN doscovered, setting game data to null"));
    EXPECT_EQ(PlanetsModel::planets.size(), 5u);
    EXPECT_FALSE(PlanetsModel::IsRealisticEngineUsed);
    // The discarded body was manually added and the five default ones are not, so nothing is
    // counted.
    EXPECT_EQ(PlanetsModel::usedPlanets, 0);
    // Checked with isnan because NaN is unequal even to itself, so an equality check could not
    // pass.
    EXPECT_TRUE(std::isnan(ModuleGameDataManager::getGameSpecificData()->CameraLocation.x));  // left until a snapshot
}

TEST_F(SceneStartTest, CurrentSystemWithoutBodiesKeepsItsCameraAndThePivot) {
    pivot = {7.0f, 8.0f, 9.0f};
    SaveGameData empty;
    empty.CameraLocation = {10.0f, 20.0f, 30.0f};
    // A unit quaternion: 0.6 * 0.6 + 0.8 * 0.8 = 1.
    empty.CameraRotation = {0.0f, 0.6f, 0.0f, 0.8f};
    empty.SkyboxName = "market_item_skybox2";
    empty.useRealisticGravityEngine = true;
    ModuleGameDataManager::setGameSpecificData(empty);
    GameObject& rig = startScene();
    EXPECT_TRUE(PlanetsModel::planets.empty());
    // Compared with tolerance 0: without bodies there is no centre to shift to, so the camera must
    // stay exactly where it was stored.
    expectNear(rig.transform().position(), {10.0f, 20.0f, 30.0f}, 0.0f);
    // With no heaviest body to move to, the pivot keeps the value it had before the start.
    EXPECT_EQ(pivot, glm::vec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(RenderSettings::skybox, "market_item_skybox2");
    EXPECT_TRUE(PlanetsModel::IsRealisticEngineUsed);
}

TEST_F(SceneStartTest, PausedSystemComesBackUnderItsOwnEngineWithItsName) {
    SaveGameData loaded = DefaultSystems::getDefaultSaveDataRealistic();
    loaded.SaveName = "my system";
    // One manually added body among the five, so usedPlanets must be 1 now and again after the
    // restart, which shows that the flag survives the snapshot.
    loaded.PlanetsData[1].IsManuallyAdded = true;
    ModuleGameDataManager::setGameSpecificData(loaded);
    startScene();
    EXPECT_EQ(PlanetsModel::usedPlanets, 1);
    PlanetsModel::IsPaused = false;
    // Lets the bodies move for 3/60 s, so the snapshot has to hold their current places and not
    // those they started from.
    runFrames(3);
    const std::vector<glm::vec3> running = bodyLocations();

    // The player switches the engine setting elsewhere; the system on screen keeps its own.
    setSetting(GameConfigConstants::USER_DATA_USE_REALISTIC_ENGINE_ID, "false");
    // The pause is what stores the running system in the profile; the second startScene() below
    // reads it from there.
    World::applicationPause(true);
    EXPECT_TRUE(logged("PLANETS MODEL: saving on application pause"));
    const auto& snapshot = ModuleGameDataManager::getGameSpecificData();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->SaveName, "my system");
    EXPECT_TRUE(snapshot->useRealisticGravityEngine);
    leaveScene();

    startScene();
    EXPECT_TRUE(PlanetsModel::IsRealisticEngineUsed);
    EXPECT_EQ(PlanetsModel::usedPlanets, 1);
    // The system drifted while it ran, so it is centred again, every body by the same offset.
    const std::vector<glm::vec3> restarted = bodyLocations();
    ASSERT_EQ(restarted.size(), running.size());
    // Compares distances from body 0, which a common shift leaves unchanged. Body 0 is skipped
    // because its distance from itself is zero on both sides.
    for (std::size_t i = 1; i < running.size(); ++i) {
        expectNear(restarted[i] - restarted[0], running[i] - running[0], 0.01f);
    }
}

TEST_F(SceneStartTest, BodiesLeftFromAnEarlierVisitAreRemoved) {
    addBody(100.0f, glm::vec3(0.0f), glm::vec3(0.0f), true);
    addBody(100.0f, glm::vec3(5000.0f), glm::vec3(0.0f), true);
    // Set by hand to match the two bodies just added. The start has to clear both the list and the
    // count: leftovers would give 7 bodies instead of 5, and 2 used instead of 0.
    PlanetsModel::usedPlanets = 2;
    startScene();
    EXPECT_EQ(PlanetsModel::planets.size(), 5u);
    EXPECT_EQ(PlanetsModel::usedPlanets, 0);
}

TEST_F(SceneStartTest, PrintGameDataListsCameraAndBodies) {
    SaveGameData data;
    data.CameraLocation = {1.5f, -2.0f, 1e-5f};
    // The first body keeps its default location and is expected to print as zeros; the second gets
    // values below.
    data.PlanetsData.resize(2);
    data.PlanetsData[1].Location = {753572.1f, 0.0f, -3.0f};
    logLines.clear();
    SystemSnapshot::printGameData(data);
    SystemSnapshot::printGameData(std::nullopt);
    // One camera line, one count line and two body lines make 4; the empty optional adds none.
    ASSERT_EQ(logLines.size(), 4u);
    // Only the end of the line is compared, leaving its prefix open. The numbers pin the format:
    // -2.0 prints as -2 and 1e-5 as 1E-05.
    EXPECT_TRUE(logLines[0].ends_with(": Camera location: 1.5 / -2 / 1E-05"));
    EXPECT_TRUE(logLines[1].ends_with(": Planets: 2"));
    EXPECT_TRUE(logLines[2].ends_with(":   planet location: 0 / 0 / 0"));
    EXPECT_TRUE(logLines[3].ends_with(":   planet location: 753572.1 / 0 / -3"));
    GameConfigConstants::DEBUG_LOG_ENABLED = false;
    SystemSnapshot::printGameData(data);
    // Still 4, so with the debug flag off the same data prints nothing.
    EXPECT_EQ(logLines.size(), 4u);
}

TEST_F(SceneStartTest, SavingWritesTheRunningSystemAndReportsAFailedWrite) {
    GameObject& rig = startScene();
    rig.transform().setPosition({1.0f, 2.0f, 3.0f});
    // Changed after the start, so a file written from the default system instead of the running
    // one would fail the mass check.
    PlanetsModel::planets[2]->Data.Mass = 1234.5f;
    ASSERT_TRUE(SystemSnapshot::saveGameDataInFile("running"));
    const auto saved = SystemFile::loadGameDataFromFile("running");
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->PlanetsData.size(), 5u);
    EXPECT_EQ(saved->PlanetsData[2].Mass, 1234.5f);
    EXPECT_EQ(saved->SaveName, "running");
    EXPECT_TRUE(saved->useRealisticGravityEngine);

    // A folder in the file's place cannot be replaced: the caller hears of it, the folder stays.
    const auto blocked = Utils::getFullStorageFileName("blocked", Utils::SAVE_FILE_EXTENSION);
    // The inner folder makes the blocked path a non-empty directory, and finding it afterwards
    // shows that the failed save removed nothing.
    std::filesystem::create_directories(blocked / "inside");
    logLines.clear();
    EXPECT_FALSE(SystemSnapshot::saveGameDataInFile("blocked"));
    EXPECT_TRUE(logged("UTILS: exception: refusing to replace blocked.ssi: it is not a regular file"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
}

}  // namespace
}  // namespace orbavel
