#pragma once
// UiEvent<Args...>: the handlers of one control event (a click, a value change).
//   const auto id = button.onClick.addListener(owner, [this] { save(); });
//   button.onClick.removeListener(id);          // code that rebinds a control removes its own first
// A listener added with an owner component is skipped once that component is gone or being
// destroyed, so a handler is never called on a destroyed object. A listener that throws is
// logged; the others still run.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"

namespace orbavel {

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id addListener(Listener listener) { return add(Handle<Component>(), false, std::move(listener)); }
    Id addListener(Component& owner, Listener listener) { return add(Handle<Component>(owner), true, std::move(listener)); }
    void removeListener(Id id) { std::erase_if(entries, [id](const Entry& e) { return e.id == id; }); }
    void removeAllListeners() { entries.clear(); }
    std::size_t listenerCount() const { return entries.size(); }

    void invoke(Args... args) const {
        const std::vector<Entry> current = entries;  // listeners may add or remove listeners
        for (const Entry& entry : current) {
            if (entry.owned) {
                Component* owner = entry.owner.get();
                if (!owner || !owner->isLiveInScene()) continue;
            }
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                EngineLog::write(std::string("ENGINE: UI event handler failed: ") + e.what());
            }
        }
    }

private:
    struct Entry {
        Id id;
        Handle<Component> owner;
        bool owned;
        Listener listener;
    };
    Id add(Handle<Component> owner, bool owned, Listener listener) {
        entries.push_back({++lastId, owner, owned, std::move(listener)});
        return lastId;
    }
    std::vector<Entry> entries;
    Id lastId = 0;
};

}  // namespace orbavel
