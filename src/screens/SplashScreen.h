#pragma once
// "SplashScreen": the game's title over a small system in motion, with a bar that fills while the
// start-up sequence (Loader) waits its minimum time and runs its modules; then "Main" opens.
namespace orbavel::screens {
void buildSplashScreen();
}
