/*
 * Reads a file into memory through one file descriptor, hands replacement to TextFile, and renames
 * a file that could not be used so that its bytes stay on disk. No state is kept between calls.
 * Errors from opening and reading name only the file, without its directory.
 */
#include "profile/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "common/TextFile.h"

namespace orbavel {

std::vector<std::uint8_t> ProfileFile::readAll(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the check below refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw TextFileError("cannot open " + name + ": " + std::strerror(errno));
    // Closes the descriptor on every way out of the function, including each throw below.
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw TextFileError("cannot read " + name + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw TextFileError("cannot read " + name + ": not a regular file");
    const auto tooLarge = [&name] {
        return TextFileError("cannot read " + name + ": larger than " + std::to_string(MAX_PROFILE_BYTES) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_PROFILE_BYTES) throw tooLarge();
    // The size is a hint: the file may grow or shrink while it is read, and the limit still holds.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    // The buffer starts one byte larger than the stated size, so an unchanged file never makes it
    // grow: for 100 bytes the buffer holds 101, the first read can fill 100, and the next returns
    // 0 and ends the loop.
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // A full buffer larger than the limit proves that the file is too long. The buffer can
            // grow to the limit plus one, so a file of exactly MAX_PROFILE_BYTES is still
            // accepted.
            if (bytes.size() > MAX_PROFILE_BYTES) throw tooLarge();
            bytes.resize(std::min(bytes.size() * 2, MAX_PROFILE_BYTES + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw TextFileError("cannot read " + name + ": " + std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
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
    // The stamp counts whole seconds, so a second file kept within the same second gets "-2", then
    // "-3". Renaming onto an existing name would replace the earlier copy.
    for (int n = 2; std::filesystem::exists(kept); ++n) kept = base + "-" + std::to_string(n);
    std::filesystem::rename(file, kept);
    return kept;
}

}  // namespace orbavel
