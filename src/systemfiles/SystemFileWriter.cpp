// Keys and rows of the system file, and writing a whole system.
#include <cctype>
#include <cmath>

#include "common/KeyValueRows.h"
#include "common/NumberText.h"
#include "common/TextFile.h"
#include "profile/UserDataUtils.h"
#include "systemfiles/SystemFile.h"

namespace orbavel {

// Index 0 is a real index: PARAMETER_PARTICLE_MASS with 0 gives PARAMETER_PARTICLE_MASS_0, with -1
// the bare prefix. The reader builds its keys with this method too, so a change here makes
// existing files unreadable.
std::string SystemFile::getSaveKey(std::string_view idPrefix, int index) {
    std::string key(idPrefix);
    if (index >= 0) key.append("_").append(std::to_string(index));
    return key;
}

// PARAMETER_PARTICLE_LOCATION with 'x' and 2 gives PARAMETER_PARTICLE_LOCATION_X_2;
// CAMERA_LOCATION with 'Y' and -1 gives CAMERA_LOCATION_Y.
std::string SystemFile::getSaveVectorKey(std::string_view idPrefix, char xyz, int index) {
    std::string key(idPrefix);
    key.append("_").push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(xyz))));
    if (index >= 0) key.append("_").append(std::to_string(index));
    return key;
}

// A NaN component is saved as "0", the same value the lookups give for a "NaN" text.
std::string SystemFile::getSaveVectorEntry(std::string_view idPrefix, char xyz, int index, float value) {
    const std::string key = getSaveVectorKey(idPrefix, xyz, index);
    return KeyValueRows::getSaveEntry(key, getNumberText(key, value, "0"));
}

// NaN and infinity are dealt with before formatting, so formatFloat gets finite values only. The
// key is needed just for the error text.
std::string SystemFile::getNumberText(std::string_view key, float value, std::string_view nanDefault) {
    if (std::isnan(value)) return std::string(nanDefault);
    if (std::isinf(value)) throw SystemFileError("cannot save " + std::string(key) + ": it is not a finite number");
    return NumberText::formatFloat(value);
}

void SystemFile::addSaveData(std::string_view idPrefix, int index, const std::optional<std::string>& value,
                             Entries& entries) {
    // The row is written even without a value, so the number and order of rows do not depend on
    // the data.
    entries.push_back(KeyValueRows::getSaveEntry(getSaveKey(idPrefix, index), value.value_or("")));
}

void SystemFile::addSaveVectorData(const SerializableVector3& vector, std::string_view idPrefix, int index,
                                   Entries& entries) {
    entries.push_back(getSaveVectorEntry(idPrefix, 'X', index, vector.x));
    entries.push_back(getSaveVectorEntry(idPrefix, 'Y', index, vector.y));
    entries.push_back(getSaveVectorEntry(idPrefix, 'Z', index, vector.z));
}

void SystemFile::addSaveQuaternionData(const SerializableQuaternion& rotation, std::string_view idPrefix, int index,
                                       Entries& entries) {
    entries.push_back(getSaveVectorEntry(idPrefix, 'X', index, rotation.x));
    entries.push_back(getSaveVectorEntry(idPrefix, 'Y', index, rotation.y));
    entries.push_back(getSaveVectorEntry(idPrefix, 'Z', index, rotation.z));
    entries.push_back(getSaveVectorEntry(idPrefix, 'W', index, rotation.w));
}

// Rows are collected in memory, and an infinite value anywhere throws before a list is returned.
SystemFile::Entries SystemFile::getDataRows(const SaveGameData& data) {
    Entries entries;
    entries.reserve(8 + 13 * data.PlanetsData.size());
    addSaveData(SAVE_LOAD_SKYBOX_MATERIAL, -1, data.SkyboxName, entries);
    addSaveData(SAVE_LOAD_PLANETS_COUNT, -1, std::to_string(data.PlanetsData.size()), entries);
    // Each body adds 13 rows: nine vector components, mass, trail time, the manually added flag
    // and the material. The position in the list becomes the index in the keys, and the reader
    // restores the same order from it.
    for (std::size_t i = 0; i < data.PlanetsData.size(); ++i) {
        const PlanetData& planet = data.PlanetsData[i];
        const int index = static_cast<int>(i);
        addSaveVectorData(planet.Location, SAVE_LOAD_PLANET_LOCATION, index, entries);
        addSaveVectorData(planet.Speed, SAVE_LOAD_PLANET_SPEED, index, entries);
        addSaveVectorData(planet.Scale, SAVE_LOAD_PLANET_SCALE, index, entries);
        // Mass falls back to "1" where vectors use "0", matching the reader's default for this
        // key; trail time does the same. Changing one side alone would make a NaN load differently
        // from how it was saved.
        addSaveData(SAVE_LOAD_PLANET_MASS, index, getNumberText(getSaveKey(SAVE_LOAD_PLANET_MASS, index), planet.Mass, "1"),
                    entries);
        addSaveData(SAVE_LOAD_PLANET_TRAIL_TIME, index,
                    getNumberText(getSaveKey(SAVE_LOAD_PLANET_TRAIL_TIME, index), planet.TrailTime, "1"), entries);
        addSaveData(SAVE_LOAD_PLANET_MANUALLY_ADDED, index, UserDataUtils::formatBool(planet.IsManuallyAdded), entries);
        addSaveData(SAVE_LOAD_PLANET_MATERIAL_ID, index, planet.MaterialId, entries);
    }
    addSaveVectorData(data.CameraLocation, SAVE_LOAD_CAMERA_LOCATION, -1, entries);
    addSaveQuaternionData(data.CameraRotation, SAVE_LOAD_CAMERA_ROTATION, -1, entries);
    addSaveData(REALISTIC_GRAVITY_ENGINE, -1, UserDataUtils::formatBool(data.useRealisticGravityEngine), entries);
    return entries;
}

void SystemFile::writeSaveGameData(const SaveGameData& data, const std::filesystem::path& file) {
    // The rows are complete before the file is touched, so a value that cannot be saved throws
    // while the old file is still whole.
    TextFile::replaceWithLines(file, getDataRows(data));
}

}  // namespace orbavel
