#include "profile/ProfileFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string>

namespace orbavel {

namespace {
std::runtime_error failure(const std::string& what, const std::filesystem::path& file) {
    return std::runtime_error(what + " " + file.filename().string() + ": " + std::strerror(errno));
}

void writeAndSync(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw failure("cannot create", file);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const auto error = failure("cannot write", file);
            ::close(fd);
            throw error;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const auto error = failure("cannot flush", file);
        ::close(fd);
        throw error;
    }
    if (::close(fd) != 0) throw failure("cannot close", file);
}

void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; only its durability across a power cut is at stake
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

std::vector<std::uint8_t> ProfileFile::readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw failure("cannot open", file);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw failure("cannot read", file);
    return bytes;
}

void ProfileFile::writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path temporary = file.string() + ".saving-" + std::to_string(::getpid());
    try {
        writeAndSync(temporary, bytes);
        std::filesystem::rename(temporary, file);
    } catch (...) {
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    syncFolder(folder);
}

std::filesystem::path ProfileFile::keepUnreadable(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::filesystem::path kept = file.string() + ".unreadable-" + stamp;
    for (int n = 2; std::filesystem::exists(kept); ++n) kept = file.string() + ".unreadable-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, kept);
    return kept;
}

}  // namespace orbavel
