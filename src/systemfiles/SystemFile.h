#pragma once
// The system file (".ssi"): one key=value row per value, in a fixed order. This class names the
// keys, builds and looks up the rows, and reads and writes whole systems. A file holds no save
// name: the file's own name is the system's name.
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/SaveGameData.h"
#include "common/SerializableVector3.h"

namespace orbavel {

// A system file that cannot be read; the text says why. Callers show "data is corrupted, loading failed".
class SystemFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SystemFile {
public:
    SystemFile() = delete;

    static constexpr std::string_view SAVE_LOAD_SKYBOX_MATERIAL = "SKYBOX_MATERIAL_ID";
    static constexpr std::string_view SAVE_LOAD_PLANETS_COUNT = "PARAMETER_PARTICLES_COUNT";
    static constexpr std::string_view SAVE_LOAD_PLANET_LOCATION = "PARAMETER_PARTICLE_LOCATION";
    static constexpr std::string_view SAVE_LOAD_PLANET_SPEED = "PARAMETER_PARTICLE_VELOCITY";
    static constexpr std::string_view SAVE_LOAD_PLANET_SCALE = "PARAMETER_PARTICLE_SCALE";
    static constexpr std::string_view SAVE_LOAD_PLANET_MASS = "PARAMETER_PARTICLE_MASS";
    static constexpr std::string_view SAVE_LOAD_PLANET_TRAIL_TIME = "PARAMETER_PARTICLE_TRAIL_TIME";
    static constexpr std::string_view SAVE_LOAD_PLANET_MANUALLY_ADDED = "PARAMETER_PARTICLE_MANUALLY_ADDED";
    static constexpr std::string_view SAVE_LOAD_PLANET_MATERIAL_ID = "PARAMETER_PARTICLE_MATERIAL_ID";
    static constexpr std::string_view SAVE_LOAD_CAMERA_LOCATION = "CAMERA_LOCATION";
    static constexpr std::string_view SAVE_LOAD_CAMERA_ROTATION = "CAMERA_ROTATION";
    static constexpr std::string_view REALISTIC_GRAVITY_ENGINE = "REALISTIC_GRAVITY_ENGINE";
    // Far past any playable system: a larger count is a damaged or hostile file, not a system.
    static constexpr int MAX_PLANETS_COUNT = 100000;

    using FileData = std::map<std::string, std::string>;
    using Entries = std::vector<std::string>;

    // Keys: the prefix alone for a negative index, else prefix + "_" + index; vector keys put
    // "_" + the upper-case component letter before the index.
    static std::string getSaveKey(std::string_view idPrefix, int index);
    static std::string getSaveVectorKey(std::string_view idPrefix, char xyz, int index);

    // Rows, in the writer's order. A none value is written as an empty text.
    static std::string getSaveVectorEntry(std::string_view idPrefix, char xyz, int index, float value);
    static void addSaveData(std::string_view idPrefix, int index, const std::optional<std::string>& value,
                            Entries& entries);
    static void addSaveVectorData(const SerializableVector3& vector, std::string_view idPrefix, int index,
                                  Entries& entries);
    static void addSaveQuaternionData(const SerializableQuaternion& rotation, std::string_view idPrefix, int index,
                                      Entries& entries);
    static Entries getDataRows(const SaveGameData& data);
    // The text of a saved number. No file gets "NaN" or "Infinity": NaN is written as the value the
    // reader takes for it (`nanDefault`), and an infinite value cannot be saved (SystemFileError).
    static std::string getNumberText(std::string_view key, float value, std::string_view nanDefault);

    // Lookups: the default when the key is absent or its value is "NaN" in any case; a component
    // that is no number reads as 0. Quaternions are built as read, without normalising.
    static std::string getDictionaryEntry(const std::string& key, std::string_view defaultValue, const FileData& dict);
    static std::string getSaveData(std::string_view idPrefix, int index, std::string_view defaultValue,
                                   const FileData& fileData);
    static SerializableVector3 getVectorData(std::string_view idPrefix, int index, const FileData& fileData);
    static SerializableQuaternion getQuaternionData(std::string_view idPrefix, int index, const FileData& fileData);
    // A looked-up number; 0 when it is no number. One beyond a float's range (or "Infinity") makes
    // the file unreadable: it would turn the centring and every body after it into NaN.
    static float getFiniteNumber(std::string_view key, const std::string& text);

    // Replaces `file` with the rows of `data`; throws when it cannot, leaving the old file whole.
    static void writeSaveGameData(const SaveGameData& data, const std::filesystem::path& file);
    // The system the rows describe, normalised; throws SystemFileError (or KeyValueRowsError,
    // TextFileError) naming the problem: a key given twice, no count or too large a count, no
    // camera entries and no body to place the camera by, a missing or unreadable file.
    static SaveGameData readSaveGameData(const std::vector<std::string>& dataRows, std::string saveName);
    static SaveGameData readSaveGameData(const std::filesystem::path& file, std::string saveName);

    // The game's operations: failures are logged and give none.
    static std::optional<SaveGameData> loadGameDataFromDataRows(const std::vector<std::string>& dataRows,
                                                                std::string saveName);
    static std::optional<SaveGameData> loadGameDataFromFile(std::string_view fileName);
};

}  // namespace orbavel
