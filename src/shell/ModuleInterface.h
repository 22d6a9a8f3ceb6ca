#pragma once
// ModuleInterface: one step of the start-up sequence. The Loader calls init once per run, then
// polls the module once per frame until it is successful or in error.
#include <optional>
#include <string>

namespace orbavel {

class Loader;

class ModuleInterface {
public:
    virtual ~ModuleInterface() = default;
    virtual void init(Loader& loader) = 0;
    virtual bool isSuccessful() = 0;
    virtual bool isInError() = 0;
    // The screen to open when this module fails; none: the sequence goes on with the next module.
    virtual std::optional<std::string> getNextSceneWhenInError() = 0;
};

// The module of a holder class that keeps its state class-wide (the profile, the catalogue).
template <class Holder>
class HolderModule : public ModuleInterface {
public:
    void init(Loader&) override { Holder::init(); }
    bool isSuccessful() override { return Holder::isSuccessful(); }
    bool isInError() override { return Holder::isInError(); }
    std::optional<std::string> getNextSceneWhenInError() override { return Holder::getNextSceneWhenInError(); }
};

// The flags of a module that keeps its state in the module object; init clears them.
class FlaggedModule : public ModuleInterface {
public:
    bool isSuccessful() override { return successful; }
    bool isInError() override { return inError; }
    std::optional<std::string> getNextSceneWhenInError() override { return std::nullopt; }

protected:
    void clearFlags() {
        successful = false;
        inError = false;
    }
    bool successful = false;
    bool inError = false;
};

}  // namespace orbavel
