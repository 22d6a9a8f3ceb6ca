#pragma once
// The starry sky behind the menu screens, seen by a camera of their own: the applied skybox.
namespace orbavel::screens {
void addMenuBackdrop();
}
