#pragma once
// Default colours of texts on screens, in dialogs and on dialog buttons (red, green, blue, alpha).
#include "engine/Math.h"

namespace orbavel::GameConfigConstants {

inline const Color DefaultTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color DefaultTextColorDialogs{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color DefaultTextColorDialogsButtons{0.0f, 15.0f / 255.0f, 100.0f / 255.0f, 1.0f};  // dark blue

}  // namespace orbavel::GameConfigConstants
