#pragma once
// ModuleCheckIfOnline: when the game needs the internet to start and the device is offline, shows
// the not-online dialog and checks again each frame after it is dismissed; otherwise succeeds at
// once. Never in error.
#include "engine/Object.h"
#include "shell/ModuleInterface.h"

namespace orbavel {

class GameObject;

class ModuleCheckIfOnline : public FlaggedModule {
public:
    // The not-online dialog shown last, process-wide; empty once it is closed.
    static inline Handle<GameObject> dialog;
    static void reset() { dialog.clear(); }

    bool onlineOnlyGame;  // GameConfigConstants::OnlineOnlyGame

    ModuleCheckIfOnline();
    void init(Loader& loader) override;
    bool isSuccessful() override;

private:
    void check();
};

}  // namespace orbavel
