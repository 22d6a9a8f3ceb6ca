#pragma once
// The toast field of a screen ("/Canvas/ToastText"): short messages fade in and out above the
// bottom edge. Its manager installs itself as the toast service when it wakes.
#include "engine/GameObject.h"

namespace orbavel::screens {

void buildToastField(GameObject& canvas);

}  // namespace orbavel::screens
