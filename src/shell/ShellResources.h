#pragma once
// Registers what the shell offers by resource path (the audio clips, the dialog templates) and
// installs its handlers into lower layers (the achievement popup). The game calls it once at
// start-up, before the first screen.
namespace orbavel::shell {

void registerShellResources();

}  // namespace orbavel::shell
