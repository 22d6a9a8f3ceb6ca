#pragma once
// Whole text files of lines, as saved systems are kept: read at once, replaced at once.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbavel {

// A file that could not be read or written; the text names the file and the cause.
class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextFile {
public:
    TextFile() = delete;

    // Every line of a UTF-8 file, split at "\r\n", "\n" and "\r"; a byte-order mark is dropped.
    // Throws TextFileError when the file is missing or unreadable.
    static std::vector<std::string> readLines(const std::filesystem::path& file);
    // The same split of text already in memory.
    static std::vector<std::string> splitLines(std::string_view text);
    // Every byte of a file, as it is. Throws TextFileError when the file is missing or unreadable.
    static std::string readContent(const std::filesystem::path& file);

    // Writes every line ended by "\n" to a temporary file beside `file`, flushes it to the disk and
    // renames it over `file`, so a crash or a full disk leaves either the old file or the new one,
    // never a part. Throws TextFileError on failure; the old file is then as it was.
    static void replaceWithLines(const std::filesystem::path& file, const std::vector<std::string>& lines);
    // The same for content of any bytes, written as they are (the binary profile file).
    static void replaceWithContent(const std::filesystem::path& file, const std::string& content);
};

}  // namespace orbavel
