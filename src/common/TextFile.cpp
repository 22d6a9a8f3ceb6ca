#include "common/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orbavel {

namespace {
std::string describe(const std::filesystem::path& file, std::string_view what, int error) {
    return std::string(what).append(" ").append(file.filename().string()).append(": ").append(std::strerror(error));
}

// A temporary name no other writer of the same file uses at the same time, in the same folder, so
// the final rename stays on one file system.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

void writeAll(int descriptor, const std::string& text, const std::filesystem::path& file) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(descriptor, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) throw TextFileError(describe(file, "cannot write", step < 0 ? errno : ENOSPC));
        written += static_cast<std::size_t>(step);
    }
}

// Syncs the folder so the rename itself survives a power loss; a folder that cannot be opened for
// that (some file systems) keeps the rename all the same.
void syncFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}
}  // namespace

std::string TextFile::readContent(const std::filesystem::path& file) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(file, status)) {
        throw TextFileError(describe(file, "cannot open", status ? status.value() : ENOENT));
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw TextFileError(describe(file, "cannot open", errno != 0 ? errno : EACCES));
    std::string content{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) throw TextFileError(describe(file, "cannot read", errno != 0 ? errno : EIO));
    return content;
}

std::vector<std::string> TextFile::readLines(const std::filesystem::path& file) {
    const std::string text = readContent(file);
    std::vector<std::string> lines;
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

void TextFile::replaceWithLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\n");
    replaceWithContent(file, text);
}

void TextFile::replaceWithContent(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = temporaryNameFor(file);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) throw TextFileError(describe(file, "cannot create a file beside", errno));
    const auto discard = [&temporary] {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    };
    try {
        writeAll(descriptor, text, file);
        if (::fsync(descriptor) != 0) throw TextFileError(describe(file, "cannot flush", errno));
    } catch (...) {
        ::close(descriptor);
        discard();
        throw;
    }
    if (::close(descriptor) != 0) {
        const int error = errno;
        discard();
        throw TextFileError(describe(file, "cannot close", error));
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        discard();
        throw TextFileError(describe(file, "cannot replace", error));
    }
    syncFolderOf(file);
}

}  // namespace orbavel
