/*
 * Turns PNG bytes into sprites, from memory and from a file, and checks that size and pixels
 * survive while unusable input gives a null sprite. encodeRgba makes valid pictures with libpng,
 * and withClaimedSize alters the header of such a picture to test the size check. The same pixel
 * bytes serve as input and as expected result.
 */
#include "common/SpriteLoading.h"

#include <png.h>
#include <zlib.h>

#include <fstream>
#include <vector>

#include "common/PngDecoder.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

std::vector<std::uint8_t> encodeRgba(int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and reports the size needed, which the next call
    // uses. A row stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
    bytes.resize(size);
    return bytes;
}

// The same file claiming another size in its header, with the header's checksum made right again,
// so only the size check can turn it away.
std::vector<std::uint8_t> withClaimedSize(std::vector<std::uint8_t> png, std::uint32_t width, std::uint32_t height) {
    const auto put = [&png](std::size_t at, std::uint32_t value) {
        // PNG stores numbers with the highest byte first: 50000 is written as 00 00 C3 50.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    put(16, width);  // IHDR data starts after the 8-byte signature, length and type
    put(20, height);
    put(29, static_cast<std::uint32_t>(crc32(0, &png[12], 17)));  // over type and 13 data bytes
    return png;
}

class SpriteLoading : public testing::OrbavelTest {};

TEST_F(SpriteLoading, APictureKeepsItsSizeAndPixels) {
    // The alphas 128 and 0 matter: the colour 40, 50, 60 of the fully transparent pixel must come
    // back too, so colours may not be multiplied by alpha.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255,
                                            10, 20, 30, 255, 40, 50, 60, 0, 70, 80, 90, 255};
    const Sprite sprite = Utils::getSpriteFromBytes(encodeRgba(3, 2, rgba));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->rgba, rgba);

    const auto file = tempDir() / "My Sun.png";
    const auto bytes = encodeRgba(3, 2, rgba);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is read back.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const Sprite fromFile = Utils::getSpriteFromFile(file);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->rgba, rgba);
}

TEST_F(SpriteLoading, BytesThatAreNoUsablePictureGiveNone) {
    const auto good = encodeRgba(2, 2, std::vector<std::uint8_t>(16, 200));
    struct Row { const char* what; std::vector<std::uint8_t> bytes; };
    // At four bytes a pixel the claimed sizes would need 10,000,000,000 and 256,000,000 bytes,
    // although the data holds four pixels.
    const Row rows[] = {
        {"no bytes", {}},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"claims 50000 x 50000 pixels", withClaimedSize(good, 50000, 50000)},
        {"claims 8000 x 8000 pixels", withClaimedSize(good, 8000, 8000)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Utils::getSpriteFromBytes(row.bytes), nullptr);
    }
}

TEST_F(SpriteLoading, AMissingFileOrAFolderGivesNone) {
    EXPECT_EQ(Utils::getSpriteFromFile(tempDir() / "absent.png"), nullptr);
    EXPECT_EQ(Utils::getSpriteFromFile(tempDir()), nullptr);
}

}  // namespace
}  // namespace orbavel
