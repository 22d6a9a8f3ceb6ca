// A save killed at any moment leaves the old file or the new one, whole and readable: hundreds of
// writers killed part-way through a profile save and a system file save.
#include <functional>

#include "common/StorageFileName.h"
#include "profile/ModuleGameDataManager.h"
#include "profile/ProfileCodec.h"
#include "profile/ProfileFile.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SaveGameDataCreation.h"
#include "systemfiles/SystemFile.h"
#include "support/KilledWriters.h"
#include "systemfiles/SystemFilesTest.h"

namespace orbavel {
namespace {

class KilledSaves : public testing::SystemFilesTest {};

// Builds a system that can be recognised by its number of bodies, which is what the test counts
// after a kill. The bodies differ from one another: the one at index 2 gets 10 + 2 = 12 and stands
// at 600 on x.
SaveGameData systemOf(std::size_t bodies) {
    std::vector<PlanetData> planets;
    for (std::size_t i = 0; i < bodies; ++i) {
        planets.push_back(PlanetsModel::makePlanetData(10.0f + float(i), {float(i) * 300.0f, 0, 0}, {0, 1, 0},
                                                       glm::vec3(0.0f), 15.0f, false, "PLANET_1"));
    }
    return makeSaveGameData(std::move(planets), {}, {0, 0, 0, 1}, "killed");
}

TEST_F(KilledSaves, LeaveTheOldOrTheNewFileWholeAndReadable) {
    struct Row {
        const char* what;
        std::filesystem::path file;
        std::function<void(std::size_t bodies)> save;  // writes a file holding a system of `bodies`
        std::function<std::size_t()> bodiesInFile;     // throws when the file does not read
    };
    // Runs in the parent before any fork, so every child starts with an initialised profile.
    ModuleGameDataManager::init();
    const Row rows[] = {
        {"system file", Utils::getFullStorageFileName("killed", Utils::SAVE_FILE_EXTENSION),
         [](std::size_t bodies) {
             SystemFile::writeSaveGameData(systemOf(bodies), Utils::getFullStorageFileName("killed", Utils::SAVE_FILE_EXTENSION));
         },
         [] {
             return SystemFile::readSaveGameData(Utils::getFullStorageFileName("killed", Utils::SAVE_FILE_EXTENSION), "killed")
                 .PlanetsData.size();
         }},
        {"profile", ModuleGameDataManager::profilePath("DefaultGame"),
         [](std::size_t bodies) {
             // In a forked child this changes the child's own memory, so the parent learns of it
             // through the file alone.
             ModuleGameDataManager::setGameSpecificData(systemOf(bodies));
             ModuleGameDataManager::saveGameData();
         },
         [] {
             // Decodes the bytes on disk, because the manager's data in this process would not
             // show what a killed child wrote. A profile without a system counts as 0 bodies,
             // which matches neither content.
             const auto decoded = ProfileCodec::decode(ProfileFile::readAll(ModuleGameDataManager::profilePath("DefaultGame")));
             return decoded.data.gameSpecificData ? decoded.data.gameSpecificData->PlanetsData.size() : 0;
         }},
    };
    // The counts must differ from each other, and neither may be 0, the answer for a profile
    // without a system.
    constexpr std::size_t OLD_BODIES = 300, NEW_BODIES = 500;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto kills = testing::killWritersDuringSaves(
            150, [&row](bool second) { row.save(second ? NEW_BODIES : OLD_BODIES); },
            [&row] {
                const std::size_t bodies = row.bodiesInFile();
                // 300 bodies mean the first content and 500 the second. Any other count, say 412,
                // gives -1 and marks the round as broken.
                return bodies == OLD_BODIES ? 0 : bodies == NEW_BODIES ? 1 : -1;
            });
        EXPECT_EQ(kills.brokenRound, -1);
        // Without these two checks the test would also pass if no child ever finished a save: the
        // file would keep the first content and brokenRound would stay -1.
        EXPECT_GT(kills.sawFirst, 0);
        EXPECT_GT(kills.sawSecond, 0);
        row.save(OLD_BODIES);  // and the killed writers' temporaries are gone
        // The whole folder is searched, because a leftover would lie beside the target under a
        // name of its own.
        for (const auto& entry : std::filesystem::directory_iterator(row.file.parent_path())) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
        }
    }
}

}  // namespace
}  // namespace orbavel
