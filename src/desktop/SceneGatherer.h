#pragma once
// Reads what the scene shows into a RenderFrame: the main camera, the sky, every drawn sphere,
// light and trail of live objects. No GL here, so it is tested headless.
#include "desktop/RenderFrame.h"

namespace orbavel::desktop {

RenderFrame gatherScene();

}  // namespace orbavel::desktop
