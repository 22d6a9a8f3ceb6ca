#pragma once
// The profile file's bytes: read whole, replaced whole so a crash cannot break it, and an
// unreadable file kept instead of lost.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orbavel::ProfileFile {

// The profile of the largest system the game can hold is a few megabytes; a file past this is not
// a profile, and reading it whole would only exhaust memory.
inline constexpr std::size_t MAX_PROFILE_BYTES = 64 * 1024 * 1024;

// The whole file. Throws TextFileError when it cannot be read, is not a regular file (a FIFO or a
// device would block or never end) or is longer than MAX_PROFILE_BYTES.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file);
// Through a temporary file beside `file` renamed over it: readers see the old content or the
// new, never a part. Throws TextFileError on failure, leaving `file` as it was.
void writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// Moves `file` aside as "<name>.unreadable-<UTC time>" and returns the new path.
std::filesystem::path keepUnreadable(const std::filesystem::path& file);

}  // namespace orbavel::ProfileFile
