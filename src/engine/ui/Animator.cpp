/*
 * Looks parameters up by name and runs the handlers of set triggers. Reading never adds an entry:
 * an unset flag is false, an unset number 0. A trigger without listeners stays set through
 * update().
 */
#include "engine/ui/Animator.h"

#include <vector>

namespace orbavel {

void Animator::resetTrigger(std::string_view name) {
    if (const auto found = triggers.find(name); found != triggers.end()) triggers.erase(found);
}

bool Animator::getBool(std::string_view name) const {
    const auto found = flags.find(name);
    return found != flags.end() && found->second;
}

float Animator::getFloat(std::string_view name) const {
    const auto found = numbers.find(name);
    return found != numbers.end() ? found->second : 0.0f;
}

void Animator::update() {
    std::vector<std::string> consumed;
    for (const std::string& name : triggers) {
        if (const auto found = handlers.find(name); found != handlers.end() && found->second.listenerCount() > 0) {
            consumed.push_back(name);
        }
    }
    // A separate pass, because a handler may set or reset triggers while it runs. Erasing first
    // lets it set its own trigger again for the next update.
    for (const std::string& name : consumed) {
        triggers.erase(name);
        handlers[name].invoke();
    }
}

}  // namespace orbavel
