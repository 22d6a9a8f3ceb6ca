#pragma once
// Pictures of the list screens, painted once in memory: the space scene an item shows until its
// screenshot loads, the locked and unlocked achievement badges, and the star that marks a
// player's own online system.
#include "engine/Texture.h"

namespace orbavel::screens {

Sprite defaultSystemPicture();
Sprite achievementLockedPicture();
Sprite achievementUnlockedPicture();
Sprite ownSystemStarPicture();
Sprite randomDiePicture();  // the random search's button

}  // namespace orbavel::screens
