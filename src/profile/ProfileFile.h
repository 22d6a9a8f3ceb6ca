#pragma once
// Whole-file writes that a crash cannot break, and keeping an unreadable file instead of losing it.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orbavel::ProfileFile {

std::vector<std::uint8_t> readAll(const std::filesystem::path& file);  // throws std::runtime_error
// Writes a temporary file beside `file`, flushes it to disk and renames it over `file`: readers see
// the old content or the new, never a part. Throws on failure, leaving `file` as it was.
void writeAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
// Moves `file` aside as "<name>.unreadable-<UTC time>" and returns the new path.
std::filesystem::path keepUnreadable(const std::filesystem::path& file);

}  // namespace orbavel::ProfileFile
