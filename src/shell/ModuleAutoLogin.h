#pragma once
// ModuleAutoLogin: signs the local user in to the game-services account and waits for the answer.
// A refused or failed sign-in puts the module in error, which only leads to the next module.
#include <memory>

#include "shell/ModuleInterface.h"

namespace orbavel {

class ModuleAutoLogin : public ModuleInterface {
public:
    void init(Loader& loader) override;
    bool isSuccessful() override { return flags->successful; }
    bool isInError() override { return flags->inError; }
    std::optional<std::string> getNextSceneWhenInError() override { return std::nullopt; }

private:
    struct Flags {
        bool successful = false;
        bool inError = false;
    };
    // Shared with the sign-in callback, which may answer after the splash screen has gone.
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
};

}  // namespace orbavel
