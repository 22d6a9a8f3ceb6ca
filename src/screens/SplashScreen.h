#pragma once
// "SplashScreen": until the start-up sequence is part of the build, it opens the player profile
// (a new one when there is none) and goes straight on to "Main".
namespace orbavel::screens {
void buildSplashScreen();
}
