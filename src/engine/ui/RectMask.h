#pragma once
// RectMask: clips its branch of the interface to its own rectangle, for drawing and touches
// (the viewport of a scroll view).
#include "engine/Component.h"

namespace orbavel {

class RectMask : public Component {};

}  // namespace orbavel
