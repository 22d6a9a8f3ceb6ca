#pragma once
// Animator: the parameters game code drives an animation with (triggers, flags, numbers).
// A trigger stays set until something consumes it: handlers added for it run at the animator's
// next update and consume it (a screen binds "Show" to its fade-in, for instance).
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/UiEvent.h"

namespace orbavel {

class Animator : public Component {
public:
    void setTrigger(std::string name) { triggers.insert(std::move(name)); }
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const { return triggers.find(name) != triggers.end(); }
    UiEvent<>& onTrigger(const std::string& name) { return handlers[name]; }

    void setBool(std::string name, bool value) { flags[std::move(name)] = value; }
    bool getBool(std::string_view name) const;
    void setFloat(std::string name, float value) { numbers[std::move(name)] = value; }
    float getFloat(std::string_view name) const;

    void update() override;

private:
    std::set<std::string, std::less<>> triggers;
    std::map<std::string, UiEvent<>, std::less<>> handlers;
    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, float, std::less<>> numbers;
};

}  // namespace orbavel
