#pragma once
// "Shop": the skins screen. Every skin is the player's; skyboxes are applied from here.
namespace orbavel::screens {
void buildShopScreen();
}
