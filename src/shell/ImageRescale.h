#pragma once
// Bilinear resampling of RGB pictures to any size; the aspect ratio is not kept (a 4:3 screen
// stretched to 16:9 stays whole, nothing is cropped).
#include "engine/PlatformServices.h"

namespace orbavel {

// Each target pixel samples the source at its centre mapped into the source, blending the four
// nearest source pixels; edges clamp. Throws std::invalid_argument for an empty source or size.
RgbImage rescaleBilinear(const RgbImage& source, int width, int height);

}  // namespace orbavel
