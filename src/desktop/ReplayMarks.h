#pragma once
// What a replay's "mark" lines draw over the picture: fingertips, arrows as trails of dots, and a
// caption band, on a canvas of their own above the game's interface, in screen pixels. They are
// how the tutorial's pages show a gesture on a real scene; they go with the screen.
#include "desktop/ReplayScript.h"

namespace orbavel::desktop::ReplayMarks {

void draw(const ReplayMark& mark);

}  // namespace orbavel::desktop::ReplayMarks
