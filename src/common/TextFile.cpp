#include "common/TextFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// A temporary name no other writer of the same file uses at the same time, in the same folder, so
// the final rename stays on one file system. The writer's process id is part of it, so a later
// save can tell a temporary left by a killed writer from one still being written.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = file;
    temporary += std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

// The process id in "NAME.tmp-PID-N" when `entry` is a temporary of `file`, else 0.
pid_t writerOfTemporary(const std::filesystem::path& entry, const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(TEMPORARY_MARK);
    const std::string name = entry.filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size()) return 0;
    pid_t pid = 0;
    for (std::size_t i = prefix.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 10'000'000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// A save killed between writing its temporary and the rename leaves the temporary behind; the next
// save of the same file removes those whose writer is gone. Our own process's are left alone:
// another thread may be writing one right now.
void removeStaleTemporaries(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const pid_t writer = writerOfTemporary(entry.path(), file);
        if (writer == 0 || writer == ::getpid()) continue;
        if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

// Where a save of `file` really goes: a symbolic link is followed to the file it names (which may
// not exist yet), so the link stays and its target is replaced. Anything there that is not a
// regular file (a FIFO, a device, a folder) is refused: renaming over it would replace it.
std::filesystem::path writeTargetOf(const std::filesystem::path& file) {
    constexpr int MAX_LINKS = 40;  // as the kernel's own limit on a chain of links
    std::filesystem::path target = file;
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) {
            if (errno == ENOENT) return target;
            throw TextFileError(describe(file, "cannot look at", errno));
        }
        if (S_ISREG(info.st_mode)) return target;
        if (!S_ISLNK(info.st_mode)) {
            throw TextFileError("refusing to replace " + file.filename().string() + ": it is not a regular file");
        }
        if (hops == MAX_LINKS) throw TextFileError(describe(file, "cannot follow", ELOOP));
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) throw TextFileError(describe(file, "cannot follow", error.value()));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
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
    return splitLines(readContent(file));
}

std::vector<std::string> TextFile::splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

void TextFile::replaceWithLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\n");
    replaceWithContent(file, text);
}

void TextFile::replaceWithContent(const std::filesystem::path& requested, const std::string& text) {
    const std::filesystem::path file = writeTargetOf(requested);
    removeStaleTemporaries(file);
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
