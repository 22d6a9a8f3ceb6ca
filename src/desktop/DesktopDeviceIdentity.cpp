/*
 * Finds the identifier in three steps: the value held in memory, then the first line of the file,
 * then a fresh random draw that is saved for later runs.
 */
#include "desktop/DesktopDeviceIdentity.h"

#include <algorithm>
#include <random>

#include "common/TextFile.h"
#include "common/Utils.h"
#include "engine/DataFolder.h"

namespace orbavel::desktop {

namespace {

constexpr std::size_t DIGITS = 32;

// Capitals fail this test, so a file holding "ABC..." leads to a new draw.
bool isIdentifier(const std::string& text) {
    return text.size() == DIGITS && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string drawIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (std::size_t i = 0; i < DIGITS; ++i) id.push_back("0123456789abcdef"[digit(device)]);
    return id;
}

}  // namespace

std::string DesktopDeviceIdentity::deviceIdentifier() {
    if (!known.empty()) return known;
    const auto file = DataFolder::path() / "device-id";
    try {
        const auto lines = TextFile::readLines(file);
        // An empty file or a malformed first line falls through to the draw, as a failed read
        // does.
        if (!lines.empty() && isIdentifier(lines.front())) return known = lines.front();
    } catch (const TextFileError&) {
        // First run: no identifier yet.
    }
    // Set before saving, so later calls return the same identifier even when the write fails.
    known = drawIdentifier();
    try {
        TextFile::replaceWithLines(file, {known});
    } catch (const TextFileError& e) {
        // Still usable for this run; the next run draws another.
        Utils::logError(e);
    }
    return known;
}

}  // namespace orbavel::desktop
