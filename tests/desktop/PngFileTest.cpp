/*
 * Writes small pictures to a temporary folder and reads them back, which pins down what callers of
 * PngFile may rely on. A good write keeps the size and the pixels and leaves no partial file
 * beside the result. A failed write throws and a failed read returns an empty optional, so callers
 * handle the two differently.
 */
#include "desktop/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class PngFileTest : public testing::OrbavelTest {};

TEST_F(PngFileTest, WrittenPictureReadsBackPixelForPixel) {
    RgbImage image(7, 3);  // odd width: rows are not padded
    // The largest values are 6 * 30 = 180 and 2 * 80 = 160, so nothing wraps in a byte. No two
    // pixels are alike, so swapped rows or columns would show.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.set(x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 80), 200});
    const auto file = tempDir() / "shot.png";
    PngFile::write(file, image);
    const auto back = PngFile::read(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, image.pixels);
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "shot.png.partial"));
}

TEST_F(PngFileTest, FailedWriteThrowsAndLeavesTheOldFile) {
    const auto file = tempDir() / "shot.png";
    RgbImage first(2, 2);
    first.set(0, 0, {255, 0, 0});
    PngFile::write(file, first);
    EXPECT_THROW(PngFile::write(tempDir() / "missing-folder" / "shot.png", first), std::runtime_error);
    // This one aims at the existing file, so it is the write that could damage the old picture;
    // the one above names another path.
    EXPECT_THROW(PngFile::write(file, RgbImage()), std::runtime_error);
    const auto back = PngFile::read(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0, 0), (Rgb{255, 0, 0}));
}

TEST_F(PngFileTest, MissingOrBrokenFileReadsAsNone) {
    EXPECT_FALSE(PngFile::read(tempDir() / "absent.png").has_value());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream(tempDir() / "broken.png") << "not a picture";
    EXPECT_FALSE(PngFile::read(tempDir() / "broken.png").has_value());
}

}  // namespace
}  // namespace orbavel::desktop
