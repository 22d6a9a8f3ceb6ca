#include "desktop/ArrowArt.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace orbavel::desktop {

namespace {

// Picture pixels: x along the arrow, y across it from the centre line, up positive.
constexpr int WIDTH = 512, HEIGHT = 128;
constexpr float TAIL_END = 26.0f;         // the tail's rounded cap ends here ...
constexpr float HEAD_START = 400.0f;      // ... and the head begins here: between them it stretches
constexpr float TAIL_X = 20.0f, TAIL_HALF = 8.0f;
constexpr float NECK_X = 430.0f, NECK_HALF = 19.0f;   // the shaft runs on under the head to here
constexpr float BARB_X = 402.0f, BARB_HALF = 55.0f, NOTCH_X = 428.0f, TIP_X = 505.0f;
constexpr float OUTLINE = 6.0f;
constexpr int SAMPLES = 3;  // per axis

// Distance from the line through a and b, positive on its left.
float leftOf(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = glm::normalize(b - a);
    const glm::vec2 d = p - a;
    return along.x * d.y - along.y * d.x;
}

// Negative inside, whichever way the corners run; outside, exact along the edges and less
// than the true distance past the corners, which gives the outline mitred points.
float triangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 ab = b - a, ac = c - a;
    const float left = ab.x * ac.y - ab.y * ac.x > 0.0f ? 1.0f : -1.0f;   // the inside is left of each edge
    return -std::min({left * leftOf(p, a, b), left * leftOf(p, b, c), left * leftOf(p, c, a)});
}

// Distance to the arrow's edge: negative inside.
float arrowDistance(glm::vec2 p) {
    const float t = std::clamp((p.x - TAIL_X) / (NECK_X - TAIL_X), 0.0f, 1.0f);
    const float shaft = std::max({std::abs(p.y) - (TAIL_HALF + (NECK_HALF - TAIL_HALF) * t), TAIL_X - p.x, p.x - NECK_X});
    const float tail = glm::length(p - glm::vec2(TAIL_X, 0.0f)) - TAIL_HALF;
    const glm::vec2 tip{TIP_X, 0.0f}, notch{NOTCH_X, 0.0f};
    const float upper = triangleDistance(p, {BARB_X, BARB_HALF}, tip, notch);
    const float lower = triangleDistance(p, {BARB_X, -BARB_HALF}, notch, tip);
    return std::min({shaft, tail, upper, lower});
}

// The shaft warms from a faint blue at the tail to near white at the head: the pull builds.
glm::vec4 fillColour(float x) {
    const float t = std::clamp((x - TAIL_X) / (BARB_X - TAIL_X), 0.0f, 1.0f);
    const glm::vec3 tail{0.25f, 0.6f, 1.0f}, head{0.85f, 0.96f, 1.0f};
    return {glm::mix(tail, head, t * t), 0.55f + 0.45f * t};
}

}  // namespace

std::optional<StretchPicture> makeStretchPicture(std::string_view id) {
    if (id != LAUNCH_ARROW) return std::nullopt;
    StretchPicture out;
    out.ends = {TAIL_END / WIDTH, (WIDTH - HEAD_START) / WIDTH, static_cast<float>(WIDTH) / HEIGHT};
    out.image = {WIDTH, HEIGHT, std::vector<std::uint8_t>(static_cast<std::size_t>(WIDTH) * HEIGHT * 4, 0)};
    const glm::vec4 outline{0.02f, 0.05f, 0.12f, 0.75f};
    for (int row = 0; row < HEIGHT; ++row) {
        for (int column = 0; column < WIDTH; ++column) {
            glm::vec4 sum(0.0f);   // premultiplied
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const glm::vec2 p{column + (sx + 0.5f) / SAMPLES, HEIGHT * 0.5f - (row + (sy + 0.5f) / SAMPLES)};
                    const float d = arrowDistance(p);
                    if (d > OUTLINE) continue;
                    const glm::vec4 fill = fillColour(p.x);
                    // Fill over outline; the outline's soft outer edge a pixel wide.
                    const float inside = std::clamp(0.5f - d, 0.0f, 1.0f) * fill.a;
                    const float rim = std::clamp(OUTLINE + 0.5f - d, 0.0f, 1.0f) * outline.a * (1.0f - inside);
                    sum += glm::vec4(glm::vec3(fill) * inside + glm::vec3(outline) * rim, inside + rim);
                }
            }
            sum /= static_cast<float>(SAMPLES * SAMPLES);
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* px = &out.image.pixels[(static_cast<std::size_t>(row) * WIDTH + column) * 4];
            for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
            px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(sum.a, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace orbavel::desktop
