#pragma once
// A vertical scrolling list inside `frame`: "VisibleRect" clips the items and takes the drags,
// "Scrollable" below it is the content area the list's layout pass fills and sizes.
#include "engine/GameObject.h"

namespace orbavel::screens {

// The content area ("Scrollable").
GameObject& buildScrollList(GameObject& frame);

}  // namespace orbavel::screens
