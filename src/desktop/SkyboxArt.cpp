/*
 * Paints a sky texel by texel as a function of direction alone. The id is hashed to a seed, which
 * picks the palette and drives every noise lookup, so nothing is stored between calls. Each
 * texel's direction goes through skyColour(), which lays nebula clouds over a deep base colour and
 * adds three layers of stars, and the result is rounded to bytes.
 */
#include "desktop/SkyboxArt.h"

#include <cmath>
#include <cstdint>

#include "desktop/RgbPixels.h"
#include "desktop/ValueNoise.h"

namespace orbavel::desktop {

namespace {

// FNV-1a in 32 bits, where overflow wraps by design. The cast to an unsigned byte gives the same
// hash whether char is signed or not. Changing this function repaints the skies.
std::uint32_t hashName(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

struct SkyPalette {
    glm::vec3 deep, nebulaA, nebulaB;
};

SkyPalette paletteFor(std::uint32_t seed) {
    static const SkyPalette palettes[] = {
        {{0.004f, 0.006f, 0.02f}, {0.28f, 0.08f, 0.38f}, {0.05f, 0.2f, 0.42f}},  // violet and blue
        {{0.01f, 0.004f, 0.012f}, {0.45f, 0.1f, 0.12f}, {0.35f, 0.22f, 0.05f}},  // crimson and amber
        {{0.002f, 0.012f, 0.012f}, {0.04f, 0.3f, 0.3f}, {0.1f, 0.12f, 0.4f}},    // teal and indigo
        {{0.008f, 0.008f, 0.008f}, {0.25f, 0.25f, 0.3f}, {0.1f, 0.1f, 0.16f}},   // grey dust
    };
    return palettes[seed % 4];
}

// Stars sit at most one per cell of a 3D lattice over the direction, away from cell walls, so each
// texel only has to look at its own cell.
// `radius` is the star's glow radius in texels of the face being painted, `texel` one texel in
// direction units, so the sky looks alike at every face resolution.
float starLight(const glm::vec3& direction, float cellsPerUnit, float density, float radius, float texel,
                std::uint32_t seed) {
    const glm::vec3 p = direction * cellsPerUnit;
    const glm::vec3 cell = glm::floor(p);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y), z = static_cast<int>(cell.z);
    // The cell's first lattice value decides whether it holds a star at all; seeds + 1 to + 4 then
    // give its place and brightness.
    if (ValueNoise::lattice(x, y, z, seed) > density) return 0.0f;
    const glm::vec3 star = cell + glm::vec3(0.25f) + 0.5f * glm::vec3(ValueNoise::lattice(x, y, z, seed + 1),
                                                                     ValueNoise::lattice(x, y, z, seed + 2),
                                                                     ValueNoise::lattice(x, y, z, seed + 3));
    const glm::vec3 offset = p - star;
    const float brightness = 0.35f + 0.65f * ValueNoise::lattice(x, y, z, seed + 4);
    // Sigma is in lattice units, as offset is. On a 512 texel face, radius 0.6 at 90 cells per
    // unit gives 0.6 * 0.0039 * 90, about 0.21 of a cell.
    const float sigma = radius * texel * cellsPerUnit;
    return brightness * std::exp(-glm::dot(offset, offset) / (2.0f * sigma * sigma));
}

Rgb toRgb(const glm::vec3& c) {
    const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.x), static_cast<std::uint8_t>(v.y), static_cast<std::uint8_t>(v.z)};
}

glm::vec3 skyColour(const glm::vec3& d, const SkyPalette& palette, std::uint32_t seed, float texel) {
    // Brightest on the great circle across the tilted axis, where the dot product is 0; at 1 /
    // 2.2, about 0.45, it has fallen to 0.37.
    const float band = std::exp(-std::pow(glm::dot(d, glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f))) * 2.2f, 2.0f));
    const float cloud = ValueNoise::fractal(d * 2.2f + glm::vec3(5.0f), 5, seed);
    // The cloud value shifts the lookup point, which bends the wisps along the clouds.
    const float wisps = ValueNoise::fractal(d * 5.0f + glm::vec3(cloud * 2.0f), 3, seed + 9);
    // Cloud below 0.4 gives no nebula, even inside the band; away from the band about a third of
    // the strength remains.
    const float amount = glm::smoothstep(0.4f, 0.85f, cloud) * (0.35f + 0.65f * band);
    glm::vec3 c = palette.deep;
    c += palette.nebulaA * amount * 0.8f;
    c += palette.nebulaB * glm::smoothstep(0.4f, 0.8f, wisps) * amount * 0.9f;
    // Each layer uses its seed and the four after it, so steps of 20 keep the layers from sharing
    // lattice draws.
    const float stars = 0.8f * starLight(d, 90.0f, 0.03f, 0.6f, texel, seed + 20) +
                        0.45f * starLight(d, 200.0f, 0.008f, 0.7f, texel, seed + 40) +
                        1.2f * starLight(d, 30.0f, 0.04f, 0.95f, texel, seed + 60);
    const float warmth = ValueNoise::lattice(static_cast<int>(d.x * 500), static_cast<int>(d.y * 500),
                                             static_cast<int>(d.z * 500), seed + 80);
    c += stars * glm::mix(glm::vec3(0.75f, 0.85f, 1.0f), glm::vec3(1.0f, 0.9f, 0.75f), warmth);
    return c;
}

}  // namespace

// Samples at texel centres: with size 4, x = 0 gives s = -0.75. The cases follow GL's cube map
// layout, so rows can be uploaded top first without a flip. Any face outside 0 to 4 is treated as
// -Z.
glm::vec3 cubeFaceDirection(int face, int x, int y, int size) {
    const float s = 2.0f * (x + 0.5f) / size - 1.0f;
    const float t = 2.0f * (y + 0.5f) / size - 1.0f;
    glm::vec3 d;
    switch (face) {
        case 0: d = {1.0f, -t, -s}; break;
        case 1: d = {-1.0f, -t, s}; break;
        case 2: d = {s, 1.0f, t}; break;
        case 3: d = {s, -1.0f, -t}; break;
        case 4: d = {s, -t, 1.0f}; break;
        default: d = {-s, -t, -1.0f}; break;
    }
    return glm::normalize(d);
}

namespace {
RgbImage paintFace(std::string_view skyboxId, int face, int size) {
    const std::uint32_t seed = hashName(skyboxId);
    // The default sky is pinned to the first palette, but its clouds and stars still come from its
    // hashed name.
    const SkyPalette palette = paletteFor(skyboxId == "skybox_default" ? 0 : seed);
    // One texel spans about 2 / size of a unit direction at a face centre.
    const float texel = 2.0f / static_cast<float>(size);
    RgbImage image = makeRgbImage(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            setPixel(image, x, y, toRgb(skyColour(cubeFaceDirection(face, x, y, size), palette, seed, texel)));
    return image;
}
}  // namespace

std::array<RgbImage, 6> makeSkyboxFaces(std::string_view skyboxId, int size) {
    std::array<RgbImage, 6> faces;
    for (int face = 0; face < 6; ++face) faces[face] = paintFace(skyboxId, face, size);
    return faces;
}

RgbImage makeSkyboxView(std::string_view skyboxId, int size) { return paintFace(skyboxId, 4, size); }

bool isSkyboxId(std::string_view id) {
    // 18 is the length of the prefix. Whatever follows it is not checked, and substr() simply
    // returns less for a shorter id.
    return id == "skybox_default" || id.substr(0, 18) == "market_item_skybox";
}

}  // namespace orbavel::desktop
