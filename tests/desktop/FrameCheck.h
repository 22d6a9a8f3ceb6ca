#pragma once
// Questions render tests ask of a read-back frame: is this region really drawn?
#include <set>
#include <tuple>

#include "desktop/RgbPixels.h"

namespace orbavel::testing {

struct Region {
    int x, y, width, height;  // pixels, top-left origin as RgbImage
};

inline int distinctColours(const RgbImage& image, Region r) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const auto c = desktop::pixelAt(image, x, y);
            colours.emplace(c.r, c.g, c.b);
        }
    return static_cast<int>(colours.size());
}

// Pixels whose every channel is at least `level`: near-white text on a dark sky.
inline int brightPixels(const RgbImage& image, Region r, int level = 200) {
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const auto c = desktop::pixelAt(image, x, y);
            if (c.r >= level && c.g >= level && c.b >= level) ++count;
        }
    return count;
}

// The region's average colour, channel by channel.
struct MeanColour {
    double r = 0, g = 0, b = 0;
};
inline MeanColour meanColour(const RgbImage& image, Region r) {
    MeanColour sum;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x) {
            const auto c = desktop::pixelAt(image, x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
        }
    const double count = static_cast<double>(r.width) * r.height;
    return {sum.r / count, sum.g / count, sum.b / count};
}

}  // namespace orbavel::testing
