#pragma once
// Reads the drawn frame back from the GL framebuffer into an RGB picture (rows top to bottom).
#include "engine/PlatformServices.h"

namespace orbavel::desktop {

// Call after the frame is fully drawn and before it is swapped. Reads RGBA (what GLES guarantees)
// and drops alpha.
RgbImage readFrame(int width, int height);

}  // namespace orbavel::desktop
