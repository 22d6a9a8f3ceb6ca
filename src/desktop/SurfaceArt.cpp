/*
 * Paints pictures by asking a colour function, the painter, for the colour in a direction from the
 * sphere's centre. A look's id selects the painter; the map version runs it over every latitude
 * and longitude, the icon version over the half of a ball that faces the viewer, adding light.
 * Since noise is sampled in space by direction, the maps join without a seam where the longitude
 * wraps. Seeds are fixed, so an id gives the same picture each time.
 */
#include "desktop/SurfaceArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "desktop/ValueNoise.h"

namespace orbavel::desktop {

namespace {

using Painter = std::function<glm::vec4(const glm::vec3& direction)>;

// The height is half the width, as longitude spans twice the angle of latitude; an odd width
// rounds the height down.
RgbaImage paint(int width, const Painter& painter) {
    RgbaImage image{width, width / 2, {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    const float pi = 3.14159265f;
    for (int y = 0; y < image.height; ++y) {
        // Directions are taken at pixel centres: with 256 rows, row 0 lies at about -89.65
        // degrees, just off the pole. The angle formulas match makeSphereMesh, so a picture's
        // features land where the mesh's uv expects them.
        const float latitude = ((y + 0.5f) / image.height - 0.5f) * pi;
        for (int x = 0; x < image.width; ++x) {
            const float longitude = ((x + 0.5f) / image.width) * 2.0f * pi;
            const glm::vec3 direction(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                      std::cos(latitude) * std::sin(longitude));
            // Painters may go past 1 (sunSurface's weights add up to 1.35), which would not fit a
            // byte below.
            const glm::vec4 c = glm::clamp(painter(direction), 0.0f, 1.0f);
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
            for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(c[i] * 255.0f + 0.5f);
        }
    }
    return image;
}

// A larger scale gives smaller features. The offset keeps the sampled coordinates positive: at
// scale 14, the largest here, a component of -1 becomes 3.
float fbm(const glm::vec3& d, float scale, int octaves, std::uint32_t seed) {
    return ValueNoise::fractal(d * scale + glm::vec3(17.0f), octaves, seed);
}

// Light rock with dark pits: asteroids and the tinted base of rocky looks.
glm::vec4 rock(const glm::vec3& d, std::uint32_t seed) {
    // With n = 0.5 the shade is 0.8 on open ground and 0.5 inside a full pit. Pits start where
    // their own noise passes 0.55 and are full from 0.75.
    const float n = fbm(d, 4.0f, 5, seed);
    const float pits = glm::smoothstep(0.55f, 0.75f, fbm(d, 9.0f, 2, seed + 7));
    const float shade = 0.55f + 0.5f * n - 0.3f * pits;
    return {shade, shade, shade, 1.0f};
}

// Boiling bright surface for suns; the mass colour tints it.
glm::vec4 sunSurface(const glm::vec3& d) {
    // Fine cells at scale 14 lie over broad flares at scale 3; the slightly lower blue below warms
    // the white.
    const float cells = fbm(d, 14.0f, 3, 11);
    const float flares = fbm(d, 3.0f, 4, 12);
    const float shade = 0.6f + 0.45f * cells + 0.3f * flares;
    return {shade, shade, shade * 0.95f, 1.0f};
}

// Second-material patterns: what the look covers of the tinted first material and with what colour.
glm::vec4 overlay(int k, const glm::vec3& d) {
    // Each k has its own seed, so looks that use similar noise still differ in shape. The warp
    // noise bends bands and edges that would otherwise follow exact latitudes.
    const std::uint32_t seed = 100u + static_cast<std::uint32_t>(k);
    const float warp = fbm(d, 2.5f, 4, seed);
    switch (k) {
        case 1: {  // soft banded clouds
            // From pole to pole d.y * 14 runs through 28 radians, about four and a half bands, and
            // warp shifts the phase locally.
            const float bands = 0.5f + 0.5f * std::sin(d.y * 14.0f + warp * 6.0f);
            return {1.0f, 1.0f, 1.0f, 0.55f * bands};
        }
        case 2: {  // dark continents
            const float land = glm::smoothstep(0.48f, 0.56f, fbm(d, 2.0f, 5, seed));
            return {0.12f, 0.10f, 0.08f, 0.8f * land};
        }
        case 3: {  // ice caps and frost
            // With warp at 0.5 the cap begins at a height of 0.62 (latitude 38 degrees) and is
            // solid from 0.8 (53 degrees); other warp values move that edge.
            const float cap = glm::smoothstep(0.62f, 0.8f, std::abs(d.y) + 0.25f * (warp - 0.5f));
            // The larger of the two covers, so frost of at most 0.25 never thins the cap.
            return {0.95f, 0.97f, 1.0f, std::max(cap, 0.25f * glm::smoothstep(0.6f, 0.7f, warp))};
        }
        case 4: {  // storm swirls
            // Moving the sample point by another noise curls the storm shapes.
            const float storm = glm::smoothstep(0.58f, 0.7f, fbm(d + glm::vec3(warp), 3.0f, 4, seed));
            return {1.0f, 0.95f, 0.85f, 0.7f * storm};
        }
        case 5: {  // craters
            const float crater = glm::smoothstep(0.6f, 0.72f, fbm(d, 7.0f, 2, seed));
            return {0.05f, 0.05f, 0.05f, 0.6f * crater};
        }
        case 6: {  // oceans of a darker shade
            // Inverted against the continents of case 2: low noise is sea, solid below 0.45 and
            // gone above 0.5.
            const float sea = 1.0f - glm::smoothstep(0.45f, 0.5f, fbm(d, 1.8f, 5, seed));
            return {0.05f, 0.1f, 0.35f, 0.75f * sea};
        }
        case 7: {  // fine stripes
            const float stripes = glm::smoothstep(0.3f, 0.7f, 0.5f + 0.5f * std::sin(d.y * 40.0f + warp * 3.0f));
            return {0.2f, 0.1f, 0.05f, 0.45f * stripes};
        }
        // Reached by k = 8, as painterFor admits only 1 to 8.
        default: {  // lava cracks
            // Noise crosses 0.5 along thin winding lines: alpha is 1 on the line, 0.5 at a
            // distance of 0.02 in noise value and 0 from 0.04.
            const float crack = 1.0f - glm::smoothstep(0.0f, 0.04f, std::abs(fbm(d, 3.0f, 4, seed) - 0.5f));
            return {1.0f, 0.45f, 0.05f, crack};
        }
    }
}

// Full-colour textures of the premium looks, drawn untinted.
glm::vec4 premium(int k, const glm::vec3& d) {
    struct Palette { glm::vec3 low, high, accent; float scale; bool banded; };
    static const Palette palettes[9] = {
        {{0.55f, 0.25f, 0.08f}, {0.95f, 0.75f, 0.45f}, {1.0f, 0.95f, 0.85f}, 1.5f, true},   // amber giant
        {{0.05f, 0.15f, 0.45f}, {0.3f, 0.6f, 0.95f}, {0.9f, 0.95f, 1.0f}, 1.2f, true},      // blue giant
        {{0.3f, 0.05f, 0.02f}, {0.9f, 0.35f, 0.05f}, {1.0f, 0.85f, 0.3f}, 3.0f, false},     // lava world
        {{0.6f, 0.7f, 0.8f}, {0.95f, 0.98f, 1.0f}, {0.5f, 0.75f, 0.95f}, 4.0f, false},      // ice world
        {{0.5f, 0.35f, 0.2f}, {0.85f, 0.7f, 0.45f}, {0.6f, 0.3f, 0.15f}, 2.5f, false},      // desert
        {{0.15f, 0.05f, 0.3f}, {0.65f, 0.35f, 0.85f}, {0.95f, 0.8f, 1.0f}, 1.8f, true},     // violet giant
        {{0.05f, 0.25f, 0.1f}, {0.35f, 0.65f, 0.25f}, {0.85f, 0.9f, 0.6f}, 2.2f, false},    // jungle
        {{0.2f, 0.2f, 0.22f}, {0.6f, 0.6f, 0.62f}, {0.95f, 0.55f, 0.2f}, 5.0f, false},      // grey moon
        {{0.0f, 0.3f, 0.35f}, {0.2f, 0.8f, 0.75f}, {0.95f, 1.0f, 0.95f}, 1.4f, true},       // teal giant
    };
    // k counts from 1, so 1 picks the first palette and 9 the last.
    const Palette& p = palettes[(k - 1) % 9];
    const std::uint32_t seed = 200u + static_cast<std::uint32_t>(k);
    const float warp = fbm(d, 2.0f, 4, seed);
    // Banded looks take their blend from warped latitude and the others from noise; p.scale
    // matters to a banded look only through the accent spots below.
    float t = p.banded ? 0.5f + 0.5f * std::sin(d.y * 11.0f + warp * 5.0f) : fbm(d, p.scale, 5, seed);
    glm::vec3 c = glm::mix(p.low, p.high, glm::smoothstep(0.25f, 0.75f, t));
    const float accent = glm::smoothstep(0.68f, 0.78f, fbm(d, p.scale * 2.0f, 3, seed + 1));
    c = glm::mix(c, p.accent, 0.6f * accent);
    return {c, 1.0f};
}

glm::vec4 earth(const glm::vec3& d) {
    const float height = fbm(d, 1.7f, 6, 301);
    const float latitude = std::abs(d.y);
    glm::vec3 c;
    // Half of the height range is sea, lighter towards the coast at 0.5; above it is land.
    if (height < 0.5f) {
        c = glm::mix(glm::vec3(0.02f, 0.08f, 0.3f), glm::vec3(0.08f, 0.3f, 0.6f), height / 0.5f);
    } else {
        // Dryness peaks at |y| = 0.35 and is zero at the equator, where 1 - 0.35 * 3 = -0.05. The
        // sand colour also needs height: at full dryness, a coast at 0.5 stays green and 0.75 is
        // all sand.
        const float dry = glm::smoothstep(0.0f, 0.35f, 1.0f - std::abs(latitude - 0.35f) * 3.0f);
        c = glm::mix(glm::vec3(0.12f, 0.38f, 0.12f), glm::vec3(0.62f, 0.52f, 0.3f), dry * (height - 0.5f) * 4.0f);
    }
    const float ice = glm::smoothstep(0.82f, 0.9f, latitude + 0.1f * (height - 0.5f));
    const float clouds = glm::smoothstep(0.55f, 0.7f, fbm(d + glm::vec3(3.0f), 3.0f, 5, 302));
    // Ice and clouds share one white, so the stronger is used instead of their sum.
    c = glm::mix(c, glm::vec3(0.95f), std::max(ice, 0.8f * clouds));
    return {c, 1.0f};
}

// Almost black, with a faint glowing swirl so the shape still reads against the sky.
glm::vec4 blackHole(const glm::vec3& d) {
    // Sliding x and z along with y slants the noise, which draws it out into a swirl.
    const float swirl = fbm(glm::vec3(d.x + d.y * 2.0f, d.y, d.z - d.y * 2.0f), 4.0f, 3, 401);
    return {0.25f * swirl, 0.1f * swirl, 0.35f * swirl, 0.96f};
}

// Gives the number after the prefix, or 0 for no match, no digits or a stray character: "PLANET_3"
// gives 3, "PLANET_" and "PLANET_3x" give 0. Callers accept only k >= 1, so 0 means no such look.
int suffixNumber(std::string_view id, std::string_view prefix) {
    if (id.substr(0, prefix.size()) != prefix || id.size() == prefix.size()) return 0;
    int value = 0;
    for (char c : id.substr(prefix.size())) {
        // Testing the value before it grows caps the result at 1009, so a long run of digits
        // cannot overflow.
        if (c < '0' || c > '9' || value > 100) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}


std::optional<Painter> painterFor(std::string_view lookId) {
    if (lookId == "ASTEROID") return Painter([](const glm::vec3& d) { return rock(d, 1); });
    if (lookId == "SUN") return Painter(sunSurface);
    if (lookId == "BLACK_HOLE") return Painter(blackHole);
    if (lookId == "texture_premium_earth") return Painter(earth);
    // k is captured by value because the painter outlives this call.
    if (const int k = suffixNumber(lookId, "texture_premium_"); k >= 1 && k <= 9)
        return Painter([k](const glm::vec3& d) { return premium(k, d); });
    if (const int k = suffixNumber(lookId, "PLANET_"); k >= 1 && k <= 8)
        return Painter([k](const glm::vec3& d) { return overlay(k, d); });
    if (lookId == "rock") return Painter([](const glm::vec3& d) { return rock(d, 2); });
    return std::nullopt;
}

}  // namespace

std::optional<RgbaImage> makeSurfaceArt(std::string_view lookId, int width) {
    if (auto painter = painterFor(lookId)) return paint(width, *painter);
    return std::nullopt;
}

// Samples the painter directly at the icon's pixels, without making a map first. An unknown id
// gives none, as in makeSurfaceArt.
std::optional<RgbaImage> makeLookIcon(std::string_view lookId, int size) {
    const auto painter = painterFor(lookId);
    if (!painter) return std::nullopt;
    // Second-material looks are shown over a neutral body, as the options dialog's tint would be.
    const bool overlayOnly = lookId.substr(0, 7) == "PLANET_" || lookId == "BLACK_HOLE";
    const glm::vec3 light = glm::normalize(glm::vec3(-0.5f, 0.6f, -0.65f));  // towards the light: up, left, front
    RgbaImage icon{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top here, so y is flipped, unlike the maps, whose row 0 is the south
            // pole.
            const float px = (x + 0.5f) / size * 2.0f - 1.0f, py = 1.0f - (y + 0.5f) / size * 2.0f;
            const float r2 = px * px + py * py;
            // Distance to the rim in pixels: at size 128 and radius 0.99 it is 0.01 * 64 = 0.64,
            // so that pixel is 64% opaque.
            const float edge = glm::clamp((1.0f - std::sqrt(r2)) * size * 0.5f, 0.0f, 1.0f);  // antialiased rim
            if (edge <= 0.0f) continue;
            const glm::vec3 normal(px, py, -std::sqrt(std::max(0.0f, 1.0f - r2)));  // facing the viewer
            glm::vec4 c = (*painter)(normal);
            glm::vec3 colour = overlayOnly ? glm::mix(glm::vec3(0.55f, 0.6f, 0.7f), glm::vec3(c), c.a) : glm::vec3(c);
            // The sun gives its own light and stays unshaded. Other bodies get 0.3 even on the
            // dark side and up to 1.1 facing the light, hence the clamp.
            const float shade = lookId == "SUN" ? 1.0f : 0.3f + 0.8f * std::max(glm::dot(normal, light), 0.0f);
            colour = glm::clamp(colour * shade, 0.0f, 1.0f);
            std::uint8_t* out = &icon.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            out[0] = static_cast<std::uint8_t>(colour.r * 255.0f + 0.5f);
            out[1] = static_cast<std::uint8_t>(colour.g * 255.0f + 0.5f);
            out[2] = static_cast<std::uint8_t>(colour.b * 255.0f + 0.5f);
            // Opacity is the rim's alone; a second-material alpha was already used up in the mix
            // above.
            out[3] = static_cast<std::uint8_t>(edge * 255.0f + 0.5f);
        }
    }
    return icon;
}

}  // namespace orbavel::desktop
