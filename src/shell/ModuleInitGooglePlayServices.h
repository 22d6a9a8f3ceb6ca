#pragma once
// ModuleInitGooglePlayServices: the game-services platform needs no set-up of its own here; the
// module logs and succeeds.
#include "shell/ModuleInterface.h"

namespace orbavel {

class ModuleInitGooglePlayServices : public FlaggedModule {
public:
    void init(Loader& loader) override;
};

}  // namespace orbavel
