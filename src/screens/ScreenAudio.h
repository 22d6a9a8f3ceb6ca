#pragma once
// Every screen carries the audio manager's screen face; the simulation asks for its own track.
#include "engine/GameObject.h"

namespace orbavel::screens {

enum class ScreenMusic { Menus, InGame };
void addScreenAudio(GameObject& host, ScreenMusic music);

}  // namespace orbavel::screens
