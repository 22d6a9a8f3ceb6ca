/*
 * Passes the current Display width and height to readFrame() and returns its image.
 */
#include "desktop/DesktopScreenReadback.h"

#include "desktop/FrameReadback.h"
#include "engine/Display.h"

namespace orbavel::desktop {

RgbImage DesktopScreenReadback::readScreen() { return readFrame(Display::width(), Display::height()); }

}  // namespace orbavel::desktop
