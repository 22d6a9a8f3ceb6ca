/*
 * Reads the screen into an image, shrinks it if asked, and writes it as a PNG into the storage
 * folder. The gallery variant builds on that: it names the file from the local clock, takes the
 * picture at full size, moves it into the album and then tells the gallery. Its returned path
 * changes only once the move has succeeded, so it still leads to the file when a later step fails.
 */
#include "shell/Screenshots.h"

#include <stdexcept>
#include <system_error>

#include "common/StorageFileName.h"
#include "common/Utils.h"
#include "engine/Platform.h"
#include "shell/ImageRescale.h"
#include "shell/LocalClock.h"
#include "shell/PicturesFolder.h"
#include "shell/PngEncoder.h"
#include "shell/ShareConfig.h"

namespace orbavel {

namespace {
constexpr std::string_view PNG_EXTENSION = ".png";

// Rename when both folders share a disk, else copy and remove.
void moveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // The error_code overload keeps a failed rename, such as one across file systems, from
    // throwing, so the copy gets its turn. The source is removed last: if the copy throws, the
    // original is still there.
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error) return;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(from);
}
}  // namespace

std::filesystem::path Utils::takeScreenshotInternal(std::string_view name, bool makeSmaller) {
    RgbImage screen = Platform::screenReadback().readScreen();
    if (makeSmaller) screen = rescaleBilinear(screen, REDUCED_SCREENSHOT_WIDTH, REDUCED_SCREENSHOT_HEIGHT);
    const std::filesystem::path file = getFullStorageFileName(name, PNG_EXTENSION);
    writePngFile(file, screen);
    return file;
}

// The tm structure counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 give
// 2024_3. Two pictures taken within the same second share a name, and the later one replaces the
// earlier.
std::string Utils::galleryScreenshotName(const std::tm& localTime) {
    return std::string(GameConfigConstants::ScreenshotFilenameStart) + "_" + std::to_string(localTime.tm_year + 1900) +
           "_" + std::to_string(localTime.tm_mon + 1) + "_" + std::to_string(localTime.tm_mday) + "_" +
           std::to_string(localTime.tm_hour) + "_" + std::to_string(localTime.tm_min) + "_" +
           std::to_string(localTime.tm_sec);
}

std::filesystem::path Utils::takeScreenshotToGallery() {
    const std::string name = galleryScreenshotName(LocalClock::now());
    const std::filesystem::path privateFile = getFullStorageFileName(name, PNG_EXTENSION);
    std::filesystem::path picture = privateFile;
    try {
        takeScreenshotInternal(name, false);
        const std::optional<std::filesystem::path> album = PicturesFolder::albumFolder();
        if (!album) throw std::runtime_error("no pictures folder is known, the screenshot stays in the data folder");
        std::filesystem::create_directories(*album);
        const std::filesystem::path albumFile = *album / (name + std::string(PNG_EXTENSION));
        moveFile(privateFile, albumFile);
        // The moved file is the only copy now: a share that follows must attach it, not the old path.
        picture = albumFile;
        Platform::gallery().insertImage(albumFile, name, "");
    } catch (const std::exception& e) {
        logError(e);
    }
    return picture;
}

}  // namespace orbavel
