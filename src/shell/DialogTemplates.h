#pragma once
// The dialog and popup templates, registered at their resource paths: the general dialog, the
// rating request, the exit confirmation and the achievement popup.
namespace orbavel::DialogTemplates {

void registerAll();

}  // namespace orbavel::DialogTemplates
