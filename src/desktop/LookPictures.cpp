/*
 * Fills a GL texture array with one picture per layer, painting only what is new. update compares
 * the name table with painted, whose size is also the index of the next layer to fill, and calls
 * grow when the array is missing or too small. grow empties painted, so the loop that follows
 * starts again at layer 0.
 */
#include "desktop/LookPictures.h"

#include <algorithm>

#include "common/Utils.h"
#include "desktop/SurfaceArt.h"

namespace orbavel::desktop {

namespace {
constexpr int FIRST_CAPACITY = 32;  // every look of the game fits; more grow the array
constexpr int MIP_LEVELS = 9;       // 512 x 256 down to 2 x 1
}  // namespace

LookPictures::~LookPictures() {
    if (id != 0) glDeleteTextures(1, &id);
}

void LookPictures::grow(int layers) {
    // Doubling keeps reallocation rare: 33 pictures with 32 layers allocated give max(33, 32, 64)
    // = 64.
    const int wanted = std::max({layers, FIRST_CAPACITY, capacity * 2});
    GLuint next = 0;
    glGenTextures(1, &next);
    glBindTexture(GL_TEXTURE_2D_ARRAY, next);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, MIP_LEVELS, GL_RGBA8, WIDTH, HEIGHT, wanted);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (id != 0) glDeleteTextures(1, &id);
    id = next;
    capacity = wanted;
    painted.clear();  // the new array starts blank: paint every layer again
}

void LookPictures::update(const std::vector<std::string>& pictures) {
    // Only the counts are compared, so new names must come at the end of the table; a name changed
    // in a painted layer goes unnoticed. The id test lets even an empty table create the texture.
    if (pictures.size() <= painted.size() && id != 0) return;
    if (id == 0 || static_cast<int>(pictures.size()) > capacity) grow(static_cast<int>(pictures.size()));
    glBindTexture(GL_TEXTURE_2D_ARRAY, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> white(static_cast<std::size_t>(WIDTH) * HEIGHT * 4, 255);
    for (std::size_t layer = painted.size(); layer < pictures.size(); ++layer) {
        const auto art = makeSurfaceArt(pictures[layer], WIDTH);
        if (!art) Utils::debugLog("DESKTOP: no picture for " + pictures[layer]);
        // The upload reads WIDTH x HEIGHT x 4 bytes, so art of another height gives way to white
        // as well.
        const std::uint8_t* pixels = art && art->height == HEIGHT ? art->pixels.data() : white.data();
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), WIDTH, HEIGHT, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels);
        painted.push_back(pictures[layer]);
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
}

}  // namespace orbavel::desktop
