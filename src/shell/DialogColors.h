#pragma once
// The dark of every dialog of the game and the veil that dims the screen behind one: shared by
// the dialog templates here and by the screens' kit, so both change together.
#include "engine/Math.h"

namespace orbavel::DialogColors {

inline const Color DIALOG{0.05f, 0.07f, 0.13f, 1.0f};  // solid: nothing behind shows through
inline const Color VEIL{0.0f, 0.0f, 0.0f, 0.55f};      // dims the screen behind a dialog

}  // namespace orbavel::DialogColors
