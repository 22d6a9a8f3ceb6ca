/*
 * Copies the framebuffer through a temporary RGBA buffer into an RGB image, flipping the rows.
 */
#include "desktop/FrameReadback.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "desktop/RgbPixels.h"

namespace orbavel::desktop {

RgbImage readFrame(int width, int height) {
    RgbImage image = makeRgbImage(std::max(width, 0), std::max(height, 0));
    if (width <= 0 || height <= 0) return image;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // The flip below assumes rows exactly width * 4 bytes apart, whatever alignment was set
    // before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's row 0 is the bottom of the screen.
    for (int y = 0; y < height; ++y) {
        // With height 3, y = 0 takes GL row 2 and y = 2 takes row 0.
        const std::uint8_t* source = &rgba[static_cast<std::size_t>(height - 1 - y) * width * 4];
        for (int x = 0; x < width; ++x) setPixel(image, x, y, {source[x * 4], source[x * 4 + 1], source[x * 4 + 2]});
    }
    return image;
}

}  // namespace orbavel::desktop
