/*
 * Joins a name and its extension, cleans the result and appends it to the data folder as one path
 * component.
 */
#include "common/StorageFileName.h"

#include <algorithm>
#include <string>

#include "engine/DataFolder.h"

namespace orbavel {

namespace {
std::string neutralisedFileName(std::string_view name, std::string_view extension) {
    std::string fileName;
    fileName.reserve(name.size() + extension.size());
    fileName.append(name);
    fileName.append(extension);
    std::replace_if(fileName.begin(), fileName.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    // Tested on the joined text: "." plus ".ssi" is "..ssi" and stays, while a whole result of
    // ".." becomes "__".
    if (fileName.empty() || fileName == "." || fileName == "..") {
        std::replace(fileName.begin(), fileName.end(), '.', '_');
        if (fileName.empty()) fileName.push_back('_');
    }
    return fileName;
}
}  // namespace

std::filesystem::path Utils::getFullStorageFileName(std::string_view name, std::string_view extension) {
    return DataFolder::path() / neutralisedFileName(name, extension);
}

}  // namespace orbavel
