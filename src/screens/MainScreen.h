#pragma once
// "Main": the title, the player's level, the start button, the settings button and the way to
// every other screen; after enough starts it asks for a rating (RateGameController).
namespace orbavel::screens {
void buildMainScreen();
}
