/*
 * Passes a picture from the encoder in shell to the reader in desktop, two separate pieces of code
 * that must agree on size, row order and channel order. The reader answers a missing or
 * undecodable file with an empty optional, not an exception.
 */
#include "desktop/PngReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "desktop/RgbPixels.h"
#include "shell/PngEncoder.h"
#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class PngReaderTest : public orbavel::testing::OrbavelTest {};

TEST_F(PngReaderTest, WrittenPictureReadsBackPixelForPixel) {
    RgbImage image = makeRgbImage(7, 3);  // odd width: rows are not padded
    // Red follows x and green follows y while blue stays at 200, so a swap of axes or of channels
    // changes the stored bytes.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            setPixel(image, x, y, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 80), 200});
    const auto file = tempDir() / "shot.png";
    writePngFile(file, image);
    const auto back = readPngFile(file);
    // Stops the test here on a failed read, since the lines below dereference the result.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST_F(PngReaderTest, MissingOrBrokenFileReadsAsNone) {
    EXPECT_FALSE(readPngFile(tempDir() / "absent.png").has_value());
    std::ofstream(tempDir() / "broken.png") << "not a picture";
    EXPECT_FALSE(readPngFile(tempDir() / "broken.png").has_value());
}

}  // namespace
}  // namespace orbavel::desktop
