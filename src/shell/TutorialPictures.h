#pragma once
// The tutorial's eight pages as pictures at "GameConfigImportOnce/ImagesDynamic/Tutorial<k>":
// scenes of the game itself with the gesture drawn over them, built into the program and decoded
// once per process.
namespace orbavel::shell {
void registerTutorialPictures();
}
