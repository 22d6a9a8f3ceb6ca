#pragma once
// What the shell offers by resource path and the handlers it installs into lower layers. The game
// calls registerShellResources() once at start-up, before the first screen.
namespace orbavel::shell {

void registerShellResources();  // all of the below
void registerAudioClips();      // the synthesised clips at "GameConfigImportOnce/Audio/<name>"
void registerDialogs();         // the dialog templates, and the achievement popup behind Utils
void registerSkinPictures();    // each skin's picture at "GameConfigImportOnce/ImagesDynamic/<id>"
void registerMoreGamesPictures();  // each of the maker's games' picture at "CoreImportAlways/Images/<id>"

}  // namespace orbavel::shell
