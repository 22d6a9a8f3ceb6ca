/*
 * Resamples a picture by finding, for each target coordinate, two source indices and the weight
 * between them. Column taps are computed once and reused for every row; each channel is then
 * blended across two source rows and finally between them. Pixels are three bytes each, row after
 * row without padding.
 */
#include "shell/ImageRescale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace orbavel {

namespace {
// Source position and blend weight for one target coordinate along an axis.
struct Tap {
    // Both indices stay within 0 to sourceSize - 1, which is why the pixel lookup needs no bounds
    // check.
    int low;
    int high;
    float weight;  // of `high`
};

Tap tapFor(int target, int targetSize, int sourceSize) {
    // The half-pixel shifts map centre to centre: shrinking 4 to 2, target 0 lands on 0.5 * 4 / 2
    // - 0.5 = 0.5, an even blend of pixels 0 and 1.
    const float centre = (static_cast<float>(target) + 0.5f) * static_cast<float>(sourceSize) /
                             static_cast<float>(targetSize) - 0.5f;
    // Enlarging 2 to 4 maps targets 0 and 3 to -0.25 and 1.25; clamping makes them 0 and 1, the
    // plain edge pixels.
    const float clamped = std::clamp(centre, 0.0f, static_cast<float>(sourceSize - 1));
    const int low = static_cast<int>(std::floor(clamped));
    // On the last source pixel high equals low and the weight is 0.
    const int high = std::min(low + 1, sourceSize - 1);
    return {low, high, clamped - static_cast<float>(low)};
}
}  // namespace

RgbImage rescaleBilinear(const RgbImage& source, int width, int height) {
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() < static_cast<std::size_t>(source.width) * source.height * 3) {
        throw std::invalid_argument("rescale: the source picture is empty or short of pixels");
    }
    if (width <= 0 || height <= 0) throw std::invalid_argument("rescale: the target size is empty");

    std::vector<Tap> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columns[x] = tapFor(x, width, source.width);

    RgbImage result{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    const auto at = [&](int x, int y, int c) {
        return static_cast<float>(source.pixels[(static_cast<std::size_t>(y) * source.width + x) * 3 + c]);
    };
    for (int y = 0; y < height; ++y) {
        const Tap row = tapFor(y, height, source.height);
        for (int x = 0; x < width; ++x) {
            const Tap& col = columns[x];
            for (int c = 0; c < 3; ++c) {
                const float top = at(col.low, row.low, c) * (1.0f - col.weight) + at(col.high, row.low, c) * col.weight;
                const float bottom =
                    at(col.low, row.high, c) * (1.0f - col.weight) + at(col.high, row.high, c) * col.weight;
                const float value = top * (1.0f - row.weight) + bottom * row.weight;
                // Rounded to the nearest value, not cut off: 127.5 is stored as 128.
                result.pixels[(static_cast<std::size_t>(y) * width + x) * 3 + c] =
                    static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    return result;
}

}  // namespace orbavel
