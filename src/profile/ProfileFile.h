#pragma once
// The profile file's bytes: read whole, replaced whole so a crash cannot break it, and an
// unreadable file kept instead of lost.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orbavel::ProfileFile {

std::vector<std::uint8_t> readAll(const std::filesystem::path& file);  // throws TextFileError
// Through a temporary file beside `file` renamed over it: readers see the old content or the
// new, never a part. Throws TextFileError on failure, leaving `file` as it was.
void writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// Moves `file` aside as "<name>.unreadable-<UTC time>" and returns the new path.
std::filesystem::path keepUnreadable(const std::filesystem::path& file);

}  // namespace orbavel::ProfileFile
