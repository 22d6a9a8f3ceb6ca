#pragma once
// ModulePostInit: the last start-up module. Counts one more start of the game, mirrors progress
// to the game-services account and applies the keep-screen-on setting.
#include "shell/ModuleInterface.h"

namespace orbavel {

class ModulePostInit : public FlaggedModule {
public:
    void init(Loader&) override { postInit(); }
    void postInit();
};

}  // namespace orbavel
