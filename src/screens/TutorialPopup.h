#pragma once
// The tutorial over the main screen ("/Canvas/TutorialPopup"): the eight pages with the page
// label, previous and next buttons and a close button. It opens by itself during a player's first
// runs (TutorialDisplayController) and from Main's "How to play" button.
#include "engine/GameObject.h"

namespace orbavel::screens {

// Builds the popup under `canvas`, hidden unless help is forced; returns it.
GameObject& buildTutorialPopup(GameObject& canvas);

}  // namespace orbavel::screens
