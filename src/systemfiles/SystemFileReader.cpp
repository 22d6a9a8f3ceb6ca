// Reading a whole system from its rows: defaults for what is absent, the camera fallback, the
// count limit, normalisation.
#include <cmath>
#include <string>

#include "common/GameConfigConstants.h"
#include "common/KeyValueRows.h"
#include "common/NumberText.h"
#include "common/StorageFileName.h"
#include "common/TextFile.h"
#include "common/Utils.h"
#include "profile/UserDataUtils.h"
#include "simulation/PlanetsMaterials.h"
#include "simulation/PlanetsModel.h"
#include "systemfiles/SaveGameDataCreation.h"
#include "systemfiles/SystemFile.h"
#include "systemfiles/SystemNormalization.h"

namespace orbavel {

namespace {
using FileData = SystemFile::FileData;

// Unparsable counts mean no bodies and negative ones too; a count past the limit would make the
// reader build that many bodies from nothing, so such a file is refused.
int planetsCount(const FileData& fileData) {
    // Looked up directly rather than through getSaveData, because an absent count must be an error
    // and not a default.
    const auto entry = fileData.find(std::string(SystemFile::SAVE_LOAD_PLANETS_COUNT));
    if (entry == fileData.end()) throw SystemFileError("the file has no PARAMETER_PARTICLES_COUNT");
    const std::string_view text = NumberText::trimWhiteSpace(entry->second);
    const auto count = NumberText::parseInt(text);
    if (!count) {
        // Parsing also fails for integers too big for an int, so the text decides: "3000000000" is
        // refused, while "-3000000000" and "abc" both give 0 bodies. The integer test must stay
        // before front(), which needs a text that is not empty.
        const bool hugePositive = NumberText::isIntegerText(text) && text.front() != '-';
        if (hugePositive) throw SystemFileError("PARAMETER_PARTICLES_COUNT is too large: " + std::string(text));
        return 0;
    }
    if (*count > SystemFile::MAX_PLANETS_COUNT) {
        throw SystemFileError("PARAMETER_PARTICLES_COUNT is too large: " + std::to_string(*count));
    }
    // The result is between 0 and MAX_PLANETS_COUNT, which lets the caller convert it to an
    // unsigned size for reserve.
    return *count < 0 ? 0 : *count;
}

// The default covers only an absent or "NaN" value. For a mass with default "1", an absent row
// gives 1 but the text "abc" gives 0.
float floatData(std::string_view idPrefix, int index, std::string_view defaultValue, const FileData& fileData) {
    return SystemFile::getFiniteNumber(SystemFile::getSaveKey(idPrefix, index),
                                       SystemFile::getSaveData(idPrefix, index, defaultValue, fileData));
}

// Builds one body from the rows carrying its index. Rows may be missing: vector components then
// read as 0, mass and trail time as 1, and the body counts as not manually added. A number beyond
// the float range throws and so refuses the whole file.
PlanetData planetData(int index, const FileData& fileData) {
    const glm::vec3 location = SystemFile::getVectorData(SystemFile::SAVE_LOAD_PLANET_LOCATION, index, fileData).toVector3();
    const glm::vec3 speed = SystemFile::getVectorData(SystemFile::SAVE_LOAD_PLANET_SPEED, index, fileData).toVector3();
    const glm::vec3 scale = SystemFile::getVectorData(SystemFile::SAVE_LOAD_PLANET_SCALE, index, fileData).toVector3();
    const float mass = floatData(SystemFile::SAVE_LOAD_PLANET_MASS, index, "1", fileData);
    const float trailTime = floatData(SystemFile::SAVE_LOAD_PLANET_TRAIL_TIME, index, "1", fileData);
    const bool manuallyAdded =
        UserDataUtils::parseBool(SystemFile::getSaveData(SystemFile::SAVE_LOAD_PLANET_MANUALLY_ADDED, index, "false", fileData));
    // The look is drawn for every body, also those whose file names one, so a file reads with the
    // same random draws whatever it holds.
    const std::string randomLook = PlanetsMaterials::getRandomPlanetMaterialId();
    // The random look serves as the default, so it is used only when the material row is absent or
    // reads "NaN".
    std::string material = SystemFile::getSaveData(SystemFile::SAVE_LOAD_PLANET_MATERIAL_ID, index, randomLook, fileData);
    return PlanetsModel::makePlanetData(mass, location, speed, scale, trailTime, manuallyAdded, std::move(material));
}

bool isFinite(const SerializableVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Centring moves every body by the same amount; far apart bodies can end up beyond the float
// range, where the next step would make them NaN.
void checkFiniteAfterCentring(const SaveGameData& data) {
    // For example, bodies at x = 3e38, -3e38 and -3e38 have their centre at -1e38. Centring puts
    // the first at 4e38, past the float limit of about 3.4e38, so it becomes infinite and the file
    // is refused.
    bool finite = isFinite(data.CameraLocation);
    for (const PlanetData& planet : data.PlanetsData) finite = finite && isFinite(planet.Location);
    if (!finite) throw SystemFileError("the system spans more than the game's numbers hold");
}

// Compares the squared length with the squared tolerance, which avoids a root: (0.000005, 0, 0)
// gives 2.5e-11 and counts as zero, (0.00002, 0, 0) gives 4e-10 and does not.
bool isZero(const SerializableVector3& v) {
    // The engine's vector equality: closer than 1e-5 counts as equal.
    return v.x * v.x + v.y * v.y + v.z * v.z < 9.99999944e-11f;
}
}  // namespace

// Works in a fixed order: rows to map, bodies, camera, record, centring, range check. A problem at
// any stage throws, so a caller gets a complete system or none.
SaveGameData SystemFile::readSaveGameData(const std::vector<std::string>& dataRows, std::string saveName) {
    const FileData fileData = KeyValueRows::getKeyValuePairsFromDataRows(dataRows);
    const auto skyboxEntry = fileData.find(std::string(SAVE_LOAD_SKYBOX_MATERIAL));
    // Read straight from the map, so unlike the other values a skybox text of "NaN" is kept as it
    // stands.
    std::string skybox =
        skyboxEntry != fileData.end() ? skyboxEntry->second : std::string(GameConfigConstants::SkinsDefaultSkinId);

    const int count = planetsCount(fileData);
    std::vector<PlanetData> planets;
    planets.reserve(static_cast<std::size_t>(count));
    // Bodies are read in index order with one random look drawn for each, so the order of this
    // loop decides which body gets which look.
    for (int i = 0; i < count; ++i) planets.push_back(planetData(i, fileData));

    // Index -1 gives keys without a number. Absent camera rows read as 0, which the fallback below
    // relies on to notice them.
    SerializableVector3 cameraLocation = getVectorData(SAVE_LOAD_CAMERA_LOCATION, -1, fileData);
    SerializableQuaternion cameraRotation = getQuaternionData(SAVE_LOAD_CAMERA_ROTATION, -1, fileData);
    const bool noRotation =
        cameraRotation.x == 0.0f && cameraRotation.y == 0.0f && cameraRotation.z == 0.0f && cameraRotation.w == 0.0f;
    // Both must be zero. A camera saved at the origin with the identity rotation has w = 1 and is
    // kept, whereas four zeros are no rotation at all and mean the rows were absent.
    if (isZero(cameraLocation) && noRotation) {
        const PlanetData* largest = PlanetsModel::getLargestPlanetData(planets);
        if (largest == nullptr) throw SystemFileError("the file has no camera entries and no body to place the camera by");
        // Placed from the body's position before centring, so the camera and the bodies are later
        // shifted by the same amount. With a single body at x = 100 both move by -100, and the
        // camera ends at the initial offset from the origin.
        cameraLocation = SerializableVector3(largest->Location.toVector3() + PlanetsModel::INITIAL_CAMERA_DIFF_LOCATION);
        cameraRotation = SerializableQuaternion(PlanetsModel::INITIAL_CAMERA_ROTATION);
    }
    const bool realistic = UserDataUtils::parseBool(getSaveData(REALISTIC_GRAVITY_ENGINE, -1, "false", fileData));

    // The bodies are moved out here, so anything that reads the local list, such as the search for
    // the largest body, has to come before.
    SaveGameData data = makeSaveGameData(std::move(planets), cameraLocation, cameraRotation, std::move(saveName));
    data.SkyboxName = std::move(skybox);
    data.useRealisticGravityEngine = realistic;
    SystemNormalization::getNormalizedSaveGameData(data);
    // Has to follow the centring, because values that were finite in the file can overflow only in
    // that subtraction.
    checkFiniteAfterCentring(data);
    return data;
}

SaveGameData SystemFile::readSaveGameData(const std::filesystem::path& file, std::string saveName) {
    return readSaveGameData(TextFile::readLines(file), std::move(saveName));
}

std::optional<SaveGameData> SystemFile::loadGameDataFromDataRows(const std::vector<std::string>& dataRows,
                                                                 std::string saveName) {
    // Catching std::exception covers errors from the row parser and the number checks alike, so a
    // bad system ends as a log entry and an empty result.
    try {
        return readSaveGameData(dataRows, std::move(saveName));
    } catch (const std::exception& error) {
        Utils::logError(error);
        return std::nullopt;
    }
}

std::optional<SaveGameData> SystemFile::loadGameDataFromFile(std::string_view fileName) {
    try {
        // The same name locates the file and becomes the save name. The path is built inside the
        // try block, so a failure there is logged as well.
        return readSaveGameData(Utils::getFullStorageFileName(fileName, Utils::SAVE_FILE_EXTENSION), std::string(fileName));
    } catch (const std::exception& error) {
        Utils::logError(error);
        return std::nullopt;
    }
}

}  // namespace orbavel
