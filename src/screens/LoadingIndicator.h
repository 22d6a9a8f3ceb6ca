#pragma once
// The loading indicator of the list screens: a small panel whose dots pulse while an online
// operation is under way. The lists show and hide it (PopulateUpgrades::loadingAnimationImage).
#include "engine/GameObject.h"

namespace orbavel::screens {

GameObject& buildLoadingIndicator(GameObject& canvas);

}  // namespace orbavel::screens
