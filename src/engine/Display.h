#pragma once
// Display: the size of the drawable area in pixels, set by the front end (and by tests).
// Screen positions everywhere in the engine have their origin bottom-left, y up.
#include "engine/Holders.h"

namespace orbavel {

class Display {
public:
    Display() = delete;
    static int width() { return pixelsWide; }
    static int height() { return pixelsHigh; }
    static void setSize(int width, int height) {
        pixelsWide = width > 0 ? width : 1;
        pixelsHigh = height > 0 ? height : 1;
    }
    static void reset() { pixelsWide = 1280; pixelsHigh = 720; }

private:
    static inline int pixelsWide = 1280;  // the desktop window's default landscape size
    static inline int pixelsHigh = 720;
    // Registered from the header: the class has no code in a .cpp whose use would link a registration there.
    static inline const bool registered = Holders::add(&reset);
};

}  // namespace orbavel
