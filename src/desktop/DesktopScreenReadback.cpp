#include "desktop/DesktopScreenReadback.h"

#include "desktop/FrameReadback.h"
#include "engine/Display.h"

namespace orbavel::desktop {

orbavel::RgbImage DesktopScreenReadback::readScreen() {
    RgbImage frame = readFrame(Display::width(), Display::height());
    return {frame.width, frame.height, std::move(frame.pixels)};
}

}  // namespace orbavel::desktop
