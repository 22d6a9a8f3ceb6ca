#include "profile/ProfileFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "common/TextFile.h"

namespace orbavel {

std::vector<std::uint8_t> ProfileFile::readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TextFileError("cannot open " + file.filename().string() + ": " + std::strerror(errno));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw TextFileError("cannot read " + file.filename().string() + ": " + std::strerror(errno));
    return bytes;
}

void ProfileFile::writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    TextFile::replaceWithContent(file, std::string(bytes.begin(), bytes.end()));
}

std::filesystem::path ProfileFile::keepUnreadable(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".unreadable-" + stamp;
    std::filesystem::path kept = base;
    for (int n = 2; std::filesystem::exists(kept); ++n) kept = base + "-" + std::to_string(n);
    std::filesystem::rename(file, kept);
    return kept;
}

}  // namespace orbavel
