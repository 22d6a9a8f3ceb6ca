/*
 * Paints the interface icons from small geometric tests instead of image files. An icon is a list
 * of shapes, each a function that says whether a point lies inside it, and the icon is their
 * union. makeUiIcon() looks the list up by name and tests sixteen points in each pixel, turning
 * the share that hit into alpha. Shapes know nothing of pixels, so an icon can be painted at any
 * positive size.
 */
#include "desktop/IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace orbavel::desktop {

namespace {

constexpr float PI = 3.14159265f;
constexpr int SAMPLES = 4;  // per axis: soft edges without a blur pass

// Each shape answers "is this point inside?" in icon space: x and y from -1 to 1, y up.
using Shape = std::function<bool(float x, float y)>;

Shape box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Shape disc(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// The width straddles the radius, half inside and half outside. Angles run anticlockwise from the
// positive x axis, and a start greater than the end passes through 0: 330 to 180 takes in 350 and
// 90 but not 200.
Shape ring(float cx, float cy, float r, float width, float fromDeg = 0.0f, float toDeg = 360.0f) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        if (std::abs(d - r) > width * 0.5f) return false;
        float a = std::atan2(y - cy, x - cx) * 180.0f / PI;
        // atan2 gives -180 to 180, while the limits are written from 0 to 360, so -30 becomes 330.
        if (a < 0.0f) a += 360.0f;
        return fromDeg <= toDeg ? a >= fromDeg && a <= toDeg : a >= fromDeg || a <= toDeg;
    };
}
Shape segment(float ax, float ay, float bx, float by, float width) {
    return [=](float x, float y) {
        const float dx = bx - ax, dy = by - ay;
        // The nearest point on the line, as a fraction held between its ends, which gives the
        // stroke round caps. From (0,0) to (1,0), the point (1.2,0) is held at 1 and lies 0.2
        // away. The ends must differ, or this divides by zero.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - ax - t * dx, y - ay - t * dy) <= width * 0.5f;
    };
}
Shape triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    return [=](float x, float y) {
        const auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
        const float a = side(ax, ay, bx, by), b = side(bx, by, cx, cy), c = side(cx, cy, ax, ay);
        // A point inside has all three edges on the same side. Accepting either sign lets the
        // corners be listed in either direction.
        return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
    };
}
// Both shapes are captured by value, so temporaries can be passed in and nested. A hole has to be
// cut this way, since shapes in an icon's list only ever add.
Shape without(Shape keep, Shape cut) {
    return [=](float x, float y) { return keep(x, y) && !cut(x, y); };
}

std::vector<Shape> gear() {
    std::vector<Shape> parts{without(disc(0, 0, 0.55f), disc(0, 0, 0.22f))};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * PI / 4.0f;
        // Teeth begin at 0.45, inside the body's edge at 0.55, so no gap shows. Their round caps
        // end at 0.8 + 0.13 = 0.93, still within the icon.
        parts.push_back(segment(0.45f * std::cos(a), 0.45f * std::sin(a), 0.8f * std::cos(a), 0.8f * std::sin(a), 0.26f));
    }
    return parts;
}

const std::map<std::string, std::vector<Shape>, std::less<>>& icons() {
    // Built on the first call and kept. The transparent std::less<> lets makeUiIcon() search with
    // a string_view without making a string.
    static const std::map<std::string, std::vector<Shape>, std::less<>> all{
        {"pause", {box(-0.55f, -0.7f, -0.15f, 0.7f), box(0.15f, -0.7f, 0.55f, 0.7f)}},
        {"play", {triangle(-0.5f, -0.75f, -0.5f, 0.75f, 0.75f, 0.0f)}},
        {"traces", {ring(-0.1f, -0.9f, 1.3f, 0.14f, 45.0f, 130.0f), disc(0.55f, 0.2f, 0.25f)}},
        {"camera", {without(box(-0.85f, -0.55f, 0.85f, 0.5f), disc(0, -0.02f, 0.36f)), disc(0, -0.02f, 0.2f),
                    box(-0.35f, 0.5f, 0.2f, 0.72f)}},
        {"save", {without(box(-0.75f, -0.75f, 0.75f, 0.75f), box(-0.45f, 0.25f, 0.3f, 0.75f)),
                  box(0.05f, 0.35f, 0.2f, 0.65f)}},
        {"settings", gear()},
        {"menu", {box(-0.75f, 0.35f, 0.75f, 0.55f), box(-0.75f, -0.1f, 0.75f, 0.1f), box(-0.75f, -0.55f, 0.75f, -0.35f)}},
        {"add", {box(-0.12f, -0.75f, 0.12f, 0.75f), box(-0.75f, -0.12f, 0.75f, 0.12f)}},
        {"remove", {segment(-0.6f, -0.6f, 0.6f, 0.6f, 0.24f), segment(-0.6f, 0.6f, 0.6f, -0.6f, 0.24f)}},
        {"delete", {box(-0.5f, -0.75f, 0.5f, 0.4f), box(-0.7f, 0.48f, 0.7f, 0.62f), box(-0.2f, 0.62f, 0.2f, 0.78f)}},
        {"rotate", {ring(0, 0, 0.6f, 0.2f, 60.0f, 330.0f), triangle(0.3f, 0.25f, 0.95f, 0.3f, 0.62f, 0.85f)}},
        {"options", {box(-0.8f, 0.38f, 0.8f, 0.48f), disc(-0.35f, 0.43f, 0.18f), box(-0.8f, -0.05f, 0.8f, 0.05f),
                     disc(0.35f, 0.0f, 0.18f), box(-0.8f, -0.48f, 0.8f, -0.38f), disc(-0.1f, -0.43f, 0.18f)}},
        {"follow", {ring(0, 0, 0.55f, 0.16f), disc(0, 0, 0.18f), box(-0.05f, 0.6f, 0.05f, 0.9f),
                    box(-0.05f, -0.9f, 0.05f, -0.6f), box(0.6f, -0.05f, 0.9f, 0.05f), box(-0.9f, -0.05f, -0.6f, 0.05f)}},
        {"touch", {ring(0, 0, 0.82f, 0.14f), disc(0, 0, 0.5f)}},  // a fingertip on the glass, for replay marks
        {"help", {ring(0, 0.28f, 0.36f, 0.2f, 330.0f, 180.0f), segment(0.31f, 0.1f, 0.0f, -0.2f, 0.2f),
                  box(-0.1f, -0.35f, 0.1f, -0.2f), disc(0, -0.62f, 0.13f)}},
    };
    return all;
}

}  // namespace

// An unknown name or a size below 1 gives no image, which the caller must handle.
std::optional<RgbaImage> makeUiIcon(std::string_view name, int size) {
    const auto found = icons().find(name);
    if (found == icons().end() || size <= 0) return std::nullopt;
    // Every pixel starts white and only alpha is written later. Transparent pixels therefore stay
    // white too, and texture filtering does not darken the icon's edges.
    RgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            int inside = 0;
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid within the pixel, at 0.125,
                    // 0.375, 0.625 and 0.875. For size 128 the first x is 0.125 / 128 * 2 - 1,
                    // about -0.998.
                    const float x = (column + (sx + 0.5f) / SAMPLES) / size * 2.0f - 1.0f;
                    const float y = 1.0f - (row + (sy + 0.5f) / SAMPLES) / size * 2.0f;  // row 0 is the top
                    // A sample counts once however many shapes cover it, so overlaps do not push
                    // the total past 16.
                    if (std::any_of(found->second.begin(), found->second.end(), [&](const Shape& s) { return s(x, y); }))
                        ++inside;
                }
            }
            // The offset 3 picks the alpha byte. Eight hits of sixteen give 255 * 8 / 16 = 127 in
            // whole numbers; multiplying before dividing keeps the fraction from being lost.
            image.pixels[(static_cast<std::size_t>(row) * size + column) * 4 + 3] =
                static_cast<std::uint8_t>(255 * inside / (SAMPLES * SAMPLES));
        }
    }
    return image;
}

}  // namespace orbavel::desktop
