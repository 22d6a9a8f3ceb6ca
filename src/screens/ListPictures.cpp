/*
 * Draws small pictures by asking a painter function for the colour at points of a unit square and
 * averaging the answers into an RGBA texture. Each public function keeps its picture in a local
 * static, so it is painted on the first call and later calls return the same shared texture.
 * Inside a painter, an early return puts that shape in front of whatever is tested after it.
 */
#include "screens/ListPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "engine/Math.h"

namespace orbavel::screens {

namespace {

// Colour of a point in 0..1 each way (y down), or transparent.
using Painter = std::function<Color(float x, float y)>;

// 3 × 3 samples per pixel give clean edges without a rasteriser.
Sprite paint(const char* id, int width, int height, const Painter& painter) {
    Texture texture{id, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            Color sum{0.0f, 0.0f, 0.0f, 0.0f};
            for (int s = 0; s < 9; ++s) {
                // s % 3 picks the column and s / 3 the row, at 1/6, 1/2 and 5/6 of the pixel.
                const Color c = painter((px + (s % 3 + 0.5f) / 3.0f) / width, (py + (s / 3 + 0.5f) / 3.0f) / height);
                // Colours are weighted by alpha, so transparent black samples do not darken a
                // shape's edge.
                sum.r += c.r * c.a; sum.g += c.g * c.a; sum.b += c.b * c.a; sum.a += c.a;
            }
            std::uint8_t* out = &texture.rgba[(static_cast<std::size_t>(py) * width + px) * 4];
            const float a = sum.a / 9.0f;
            // Dividing by the alpha sum, not by 9, undoes that weighting. With 3 of 9 samples
            // opaque and red 1.0, red stays 255 while alpha becomes 85. The zero test avoids 0 / 0
            // in fully transparent pixels.
            const auto channel = [&](float v) {
                return static_cast<std::uint8_t>(std::clamp(sum.a > 0.0f ? v / sum.a : 0.0f, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            out[0] = channel(sum.r); out[1] = channel(sum.g); out[2] = channel(sum.b);
            out[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return std::make_shared<const Texture>(std::move(texture));
}

// The edge radius depends on the angle from straight up; dy is flipped because y grows downwards,
// which makes one tip point up. With outer 0.34 and inner 0.15, a tip reaches 0.34, a notch 36
// degrees further 0.15, and halfway between them t is 0.5 and the radius 0.1975. Squaring t curves
// the sides inwards.
bool insideStar(float x, float y, float cx, float cy, float outer, float inner) {
    const float dx = x - cx, dy = cy - y;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > outer) return false;
    // The star's edge between a tip and the next notch, in polar form.
    const float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
    float angle = std::atan2(dx, dy);
    // fmod keeps the sign of its first argument, so a full turn is added before folding atan2's
    // negative angles into one sector.
    angle = std::fmod(angle + 2.0f * std::numbers::pi_v<float>, sector);
    const float t = std::abs(angle / sector * 2.0f - 1.0f);  // 1 at a tip, 0 at a notch
    return r <= inner + (outer - inner) * t * t;
}

// Repeatable noise in 0..1: the same cell always gives the same value. The arithmetic is unsigned
// so that overflow wraps.
float hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

}  // namespace

Sprite defaultSystemPicture() {
    static const Sprite picture = paint("UPGRADES_DEFAULT_SYSTEM", 256, 144, [](float x, float y) {
        // Scaling x by the aspect measures both axes in picture heights, which keeps circles
        // round.
        const float aspect = 256.0f / 144.0f;
        // A sun and one planet on its orbit over deep blue.
        const float sx = (x - 0.5f) * aspect, sy = y - 0.55f;
        const float sun = std::sqrt(sx * sx + sy * sy);
        if (sun < 0.12f) return Color{1.0f, 0.86f - sun, 0.45f, 1.0f};
        const float px = (x - 0.78f) * aspect, py = y - 0.36f;
        if (std::sqrt(px * px + py * py) < 0.045f) return Color{0.35f, 0.6f, 0.95f, 1.0f};
        // The factor 3.2 flattens the orbit: it reaches 0.5 sideways but only about 0.28 up and
        // down.
        const float orbit = std::abs(std::sqrt(sx * sx + sy * sy * 3.2f) - 0.5f);
        const float glow = std::max(0.0f, 0.35f - sun) * 1.2f;
        Color back{0.03f + glow * 0.6f, 0.05f + glow * 0.4f, 0.12f + glow * 0.2f, 1.0f};
        if (orbit < 0.004f) back = Color{0.35f, 0.45f, 0.65f, 1.0f};
        // One cell per pixel, so all nine samples agree and a star fills its whole pixel. The
        // factors must match the size given to paint().
        const int cx = static_cast<int>(x * 256.0f), cy = static_cast<int>(y * 144.0f);
        if (hash(cx, cy) > 0.996f) back = Color{0.85f, 0.9f, 1.0f, 1.0f};
        return back;
    });
    return picture;
}

Sprite achievementUnlockedPicture() {
    static const Sprite picture = paint("ACHIEVEMENT_UNLOCKED", 96, 96, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        // The centre sits below 0.5 because the lower tips reach down only about 0.275 while the
        // top tip reaches up 0.34.
        if (insideStar(x, y, 0.5f, 0.53f, 0.34f, 0.15f)) return Color{1.0f, 0.93f, 0.6f, 1.0f};
        if (r < 0.47f) return Color{0.95f, 0.62f, 0.15f, 1.0f};
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    });
    return picture;
}

Sprite achievementLockedPicture() {
    static const Sprite picture = paint("ACHIEVEMENT_LOCKED", 96, 96, [](float x, float y) {
        const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        const Color metal{0.75f, 0.8f, 0.9f, 1.0f};
        // Padlock: a body below, a shackle ring above, a keyhole in the body.
        const bool body = x > 0.3f && x < 0.7f && y > 0.46f && y < 0.74f;
        const float kx = x - 0.5f, ky = y - 0.57f;
        const bool keyhole = (kx * kx + ky * ky < 0.0016f) || (std::abs(kx) < 0.015f && y > 0.57f && y < 0.66f);
        const float sx = x - 0.5f, sy = y - 0.46f, sr = std::sqrt(sx * sx + sy * sy);
        const bool shackle = y < 0.46f && sr > 0.1f && sr < 0.15f;
        // A keyhole point falls through to the disc colour below, so the hole shows the
        // background.
        if ((body && !keyhole) || shackle) return metal;
        if (r < 0.47f) return Color{0.16f, 0.2f, 0.3f, 1.0f};
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    });
    return picture;
}

Sprite ownSystemStarPicture() {
    static const Sprite picture = paint("OWN_ONLINE_SYSTEM", 64, 64, [](float x, float y) {
        if (insideStar(x, y, 0.5f, 0.54f, 0.48f, 0.21f)) return Color{1.0f, 0.85f, 0.3f, 1.0f};
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    });
    return picture;
}

Sprite randomDiePicture() {
    static const Sprite picture = paint("RANDOM_DIE", 64, 64, [](float x, float y) {
        // A rounded square with five pips.
        const float dx = std::max(std::abs(x - 0.5f) - 0.3f, 0.0f), dy = std::max(std::abs(y - 0.5f) - 0.3f, 0.0f);
        // Distance is measured from an inner square of half-width 0.3, so the die spans 0.08 to
        // 0.92 with corners of radius 0.12.
        if (dx * dx + dy * dy > 0.12f * 0.12f) return Color{0.0f, 0.0f, 0.0f, 0.0f};
        const float pips[5][2] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.5f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
        for (const auto& pip : pips) {
            const float px = x - pip[0], py = y - pip[1];
            if (px * px + py * py < 0.075f * 0.075f) return Color{0.1f, 0.14f, 0.24f, 1.0f};
        }
        return Color{0.95f, 0.96f, 1.0f, 1.0f};
    });
    return picture;
}

}  // namespace orbavel::screens
