/*
 * Follows a picture from the screen readback to its PNG file, and for gallery pictures on into the
 * album and the gallery. The fixture feeds in a banded test image and a fixed clock, so both the
 * pixels and the file names are known beforehand. Files are decoded again with readPng instead of
 * trusting the returned path alone. The remaining tests cover the steps on their own: the bilinear
 * rescale, the time-stamped name and the search for the pictures folder. PicturesFolder::locate is
 * a replaceable function, and each gallery test sets it before taking a picture.
 */
#include "shell/Screenshots.h"

#include <fstream>

#include "common/GameConfigConstants.h"
#include "common/Utils.h"
#include "engine/DataFolder.h"
#include "shell/ImageRescale.h"
#include "shell/LocalClock.h"
#include "shell/PicturesFolder.h"
#include "support/OrbavelTest.h"
#include "shell/PngRead.h"

namespace orbavel {
namespace {

using testing::pixelAt;
using testing::readPng;

// A 4:3 screen: a green band over the top tenth, red left half and blue right half below it.
RgbImage bandedScreen(int width, int height) {
    // The buffer starts at zero, so setting one channel per pixel below gives pure green, red or
    // blue.
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // At 640 × 480 the band covers rows 0 to 47, and red covers columns 0 to 319 beneath
            // it.
            if (y < height / 10) {
                p[1] = 255;
            } else if (x < width / 2) {
                p[0] = 255;
            } else {
                p[2] = 255;
            }
        }
    }
    return image;
}

// Takes calendar numbers and converts them to the offsets of std::tm, which counts years from 1900
// and months from 0: 2024 and 3 become 124 and 2.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

class Screenshots : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        fakes.readback->image = bandedScreen(640, 480);
        // A fixed time makes the gallery name predictable: every picture in this fixture is called
        // Zendrith3D_2024_3_7_9_5_2.
        LocalClock::source = [] { return localTime(2024, 3, 7, 9, 5, 2); };
        GameConfigConstants::DEBUG_LOG_ENABLED = true;
        Utils::setLogSink([this](const std::string& line) { log.push_back(line); });
    }
    bool logged(const std::string& part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> log;
};

// Going from 640 × 480 to 512 × 288 scales x by 0.8 and y by 0.6, so the 48-row band shrinks to
// about 28 rows and row 10 is still green. A centred 16:9 crop would have cut away the top 60 rows
// and the band with them.
TEST_F(Screenshots, SavedSystemPictureIsStretchedTo512By288) {
    const std::filesystem::path file = Utils::takeScreenshotInternal("Moon");
    EXPECT_EQ(file, DataFolder::path() / "Moon.png");
    const auto picture = readPng(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 512);
    EXPECT_EQ(picture->height, 288);
    // Stretched, not cropped: the top band survives at the top, both halves keep their side.
    EXPECT_EQ(pixelAt(*picture, 256, 10)[1], 255);
    // Column 100 comes from about column 125 of the screen and column 400 from about 500, one on
    // each side of the border at 320. Row 200 comes from about row 333, well below the band.
    EXPECT_EQ(pixelAt(*picture, 100, 200)[0], 255);
    EXPECT_EQ(pixelAt(*picture, 400, 200)[2], 255);
    EXPECT_EQ(fakes.readback->reads, 1);
}

// The first call leaves a reduced picture, so a width of 640 proves that the second call replaced
// it.
TEST_F(Screenshots, FullSizePictureReplacesAnEarlierFile) {
    Utils::takeScreenshotInternal("Moon");
    const auto picture = readPng(Utils::takeScreenshotInternal("Moon", false));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 480);
    // rfind with position 0 tests for a prefix: no file named "Moon.png." plus a suffix may remain
    // beside the finished picture.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("Moon.png.", 0), std::string::npos) << "left " << entry.path();
    }
}

// Both the reduced and the full-size path must throw here, unlike a refusal by the gallery, which
// is logged and still returns a path.
TEST_F(Screenshots, AnEmptyScreenReachesTheCaller) {
    fakes.readback->image = RgbImage{};
    EXPECT_THROW(Utils::takeScreenshotInternal("Moon"), std::exception);
    EXPECT_THROW(Utils::takeScreenshotInternal("Moon", false), std::exception);
}

TEST(ImageRescale, BlendsTheNearestPixelsAtEachTargetCentre) {
    const RgbImage source{2, 1, {0, 0, 0, 255, 255, 255}};
    const RgbImage wide = rescaleBilinear(source, 4, 1);
    // The two middle values are 255 × 0.25 = 63.75 and 255 × 0.75 = 191.25, rounded to the nearest
    // integer.
    const std::uint8_t expected[] = {0, 64, 191, 255};  // centres at -0.25 (clamped), 0.25, 0.75, 1.25 (clamped)
    for (int x = 0; x < 4; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixelAt(wide, x, 0)[0], expected[x]);
        EXPECT_EQ(pixelAt(wide, x, 0)[2], expected[x]);
    }
    // With one target column the centre falls at 0.5 × 2 − 0.5 = 0.5, which gives 127.5 and rounds
    // up to 128. The single source row serves all three target rows.
    const RgbImage single = rescaleBilinear(source, 1, 3);
    EXPECT_EQ(pixelAt(single, 0, 2)[1], 128);  // halfway between the two, on every row
}

// The name has to undo the offsets of std::tm, so a stored month of 2 is written as 3. The last
// row shows that a zero field is written as a single 0 and not dropped.
TEST(GalleryScreenshotName, WritesEachFieldWithoutLeadingZeros) {
    struct Row { std::tm time; const char* name; };
    const Row rows[] = {
        {localTime(2024, 3, 7, 9, 5, 2), "Zendrith3D_2024_3_7_9_5_2"},
        {localTime(2026, 12, 31, 23, 59, 59), "Zendrith3D_2026_12_31_23_59_59"},
        {localTime(2025, 1, 1, 0, 0, 0), "Zendrith3D_2025_1_1_0_0_0"},
    };
    for (const Row& row : rows) EXPECT_EQ(Utils::galleryScreenshotName(row.time), row.name);
}

TEST_F(Screenshots, GalleryPictureMovesIntoTheAlbumAndReachesTheGallery) {
    const std::filesystem::path pictures = tempDir() / "Pictures";
    PicturesFolder::locate = [pictures] { return pictures; };
    const std::filesystem::path result = Utils::takeScreenshotToGallery();
    const std::filesystem::path inAlbum = pictures / "Orbavel Pro" / "Zendrith3D_2024_3_7_9_5_2.png";
    EXPECT_EQ(result, inAlbum);
    // The picture is moved, not copied, so nothing may stay behind under the data folder.
    EXPECT_FALSE(std::filesystem::exists(DataFolder::path() / "Zendrith3D_2024_3_7_9_5_2.png"));
    const auto picture = readPng(inAlbum);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 640);  // gallery pictures are not reduced
    ASSERT_EQ(fakes.gallery->inserted.size(), 1u);
    // The gallery must be given the final path in the album, since the first location no longer
    // exists.
    EXPECT_EQ(fakes.gallery->inserted[0].file, inAlbum);
    EXPECT_EQ(fakes.gallery->inserted[0].title, "Zendrith3D_2024_3_7_9_5_2");
    EXPECT_EQ(fakes.gallery->inserted[0].description, "");
}

// The picture is already in the album when the gallery refuses it, so the caller still gets a path
// to an existing file.
TEST_F(Screenshots, GalleryRefusalIsLoggedAndKeepsThePictureInTheAlbum) {
    const std::filesystem::path pictures = tempDir() / "Pictures";
    PicturesFolder::locate = [pictures] { return pictures; };
    fakes.gallery->fail = true;
    const std::filesystem::path result = Utils::takeScreenshotToGallery();
    EXPECT_EQ(result, pictures / "Orbavel Pro" / "Zendrith3D_2024_3_7_9_5_2.png");
    EXPECT_TRUE(std::filesystem::exists(result));
    EXPECT_TRUE(logged("UTILS: exception: gallery refused the picture"));
}

TEST_F(Screenshots, WithoutAnAlbumThePictureStaysFullSizeInTheDataFolder) {
    struct Row { const char* what; std::function<std::optional<std::filesystem::path>()> locate; };
    // The temporary stream closes at the end of the statement. A regular file in place of the
    // pictures folder means no album folder can be created beneath it.
    std::ofstream(tempDir() / "not-a-folder") << "x";
    const std::filesystem::path blocked = tempDir() / "not-a-folder";
    const Row rows[] = {
        {"album cannot be created", [blocked] { return blocked; }},
        {"no pictures folder known", [] { return std::optional<std::filesystem::path>{}; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PicturesFolder::locate = row.locate;
        // Without this the second row could pass on the message logged by the first.
        log.clear();
        const std::filesystem::path result = Utils::takeScreenshotToGallery();
        // Both rows produce the same file name under the fixed clock, so the second picture
        // overwrites the first.
        EXPECT_EQ(result, DataFolder::path() / "Zendrith3D_2024_3_7_9_5_2.png");
        const auto picture = readPng(result);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 640);
        EXPECT_TRUE(fakes.gallery->inserted.empty());
        EXPECT_TRUE(logged("UTILS: exception: "));
    }
}

TEST_F(Screenshots, TwoGalleryPicturesInOneSecondShareTheNameAndTheSecondWins) {
    PicturesFolder::locate = [] { return std::optional<std::filesystem::path>{}; };
    Utils::takeScreenshotToGallery();
    // A smaller screen for the second picture makes the width tell which of the two survived.
    fakes.readback->image = bandedScreen(320, 240);
    const auto second = readPng(Utils::takeScreenshotToGallery());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 320);
}

// An absolute path in the environment wins; a relative one is passed over and the config file is
// read instead, with $HOME replaced by the given home. The values go in as arguments, so the
// environment of the test process plays no part.
TEST_F(Screenshots, PicturesFolderFollowsTheUserDirectories) {
    const std::filesystem::path config = tempDir() / "config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The rows keep pointers into this string, so it must outlive them.
    const std::string configText = config.string();
    struct Row { const char* what; const char* env; const char* configHome; const char* home; std::optional<std::string> expected; };
    const Row rows[] = {
        {"environment wins", "/srv/pics", configText.c_str(), "/home/p", "/srv/pics"},
        {"relative environment ignored", "pics", configText.c_str(), "/home/p", "/home/p/Bilder"},
        {"user-dirs entry with $HOME", nullptr, configText.c_str(), "/home/p", "/home/p/Bilder"},
        {"no config file", nullptr, "/nonexistent-config", "/home/p", std::nullopt},
        {"nothing known", nullptr, nullptr, nullptr, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto folder = PicturesFolder::resolve(row.env, row.configHome, row.home);
        if (row.expected) {
            ASSERT_TRUE(folder);
            EXPECT_EQ(folder->string(), *row.expected);
        } else {
            EXPECT_FALSE(folder);
        }
    }
}

}  // namespace
}  // namespace orbavel
