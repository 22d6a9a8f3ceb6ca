#pragma once
// A small live system turning slowly behind the main menu: a sun and planets in the game's own
// looks, with trails, circling on display orbits (no gravity: the player's system is untouched),
// seen by the menu camera as it drifts round them. Needs the menu backdrop's camera.
namespace orbavel::screens {
void addMenuLiveSystem();
}
