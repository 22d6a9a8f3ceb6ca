// Looking values up in the rows of a system file, with the defaults of absent and "NaN" values.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/NumberText.h"
#include "systemfiles/SystemFile.h"

namespace orbavel {

namespace {
// The length test comes first, so the comparison never runs past the three letters and "nano"
// stays ordinary text. Spaces are not trimmed here.
bool isNaNText(std::string_view value) {
    return value.size() == 3 && std::equal(value.begin(), value.end(), "nan", [](char a, char b) {
               // The cast keeps bytes above 127 from reaching tolower as negative values, which is
               // undefined behaviour.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// One key serves both the lookup and the error text, so a component out of range is reported by
// its full key.
float componentOf(std::string_view idPrefix, char xyz, int index, const SystemFile::FileData& fileData) {
    const std::string key = SystemFile::getSaveVectorKey(idPrefix, xyz, index);
    return SystemFile::getFiniteNumber(key, SystemFile::getDictionaryEntry(key, "0", fileData));
}
}  // namespace

float SystemFile::getFiniteNumber(std::string_view key, const std::string& text) {
    // Text that does not parse becomes 0 here, whatever default the caller used for an absent key.
    const float value = NumberText::parseFloat(text).value_or(0.0f);
    if (std::isinf(value)) throw SystemFileError(std::string(key) + " is beyond the range of the game's numbers");
    return value;
}

std::string SystemFile::getDictionaryEntry(const std::string& key, std::string_view defaultValue,
                                           const FileData& dict) {
    const auto entry = dict.find(key);
    // An absent key and a "NaN" value take the same path, so callers cannot tell them apart.
    if (entry == dict.end() || isNaNText(entry->second)) return std::string(defaultValue);
    return entry->second;
}

std::string SystemFile::getSaveData(std::string_view idPrefix, int index, std::string_view defaultValue,
                                    const FileData& fileData) {
    return getDictionaryEntry(getSaveKey(idPrefix, index), defaultValue, fileData);
}

SerializableVector3 SystemFile::getVectorData(std::string_view idPrefix, int index, const FileData& fileData) {
    // A braced list is evaluated left to right, so with several components out of range the error
    // names the first in X, Y, Z order.
    return {componentOf(idPrefix, 'X', index, fileData), componentOf(idPrefix, 'Y', index, fileData),
            componentOf(idPrefix, 'Z', index, fileData)};
}

SerializableQuaternion SystemFile::getQuaternionData(std::string_view idPrefix, int index, const FileData& fileData) {
    return {componentOf(idPrefix, 'X', index, fileData), componentOf(idPrefix, 'Y', index, fileData),
            componentOf(idPrefix, 'Z', index, fileData), componentOf(idPrefix, 'W', index, fileData)};
}

}  // namespace orbavel
