#pragma once
// RenderRegistry<T>: every live render component of one type in a flat list, so the front end
// reads what to draw in one pass over a few arrays instead of walking the scene tree and asking
// every component for its type. A component joins when it is made and leaves when it is freed;
// the list order is unspecified (leaving swaps the last entry into the gap).
// Whether an entry draws this frame (enabled, object active, not being destroyed) is the reader's
// check: the list holds components that exist, not components that are live.
#include <cstddef>
#include <vector>

namespace orbavel {

template <class T> class RenderRegistry {
public:
    static const std::vector<T*>& all() { return entries(); }

protected:
    // The component is not a T yet while this runs; the cast only works out where its T part will
    // be, which the sanitizer's dynamic type check cannot tell from a use.
    __attribute__((no_sanitize("vptr"))) RenderRegistry() {
        index = entries().size();
        entries().push_back(static_cast<T*>(this));
    }
    // Its T part is gone already while this runs: the same holds for the casts here.
    __attribute__((no_sanitize("vptr"))) ~RenderRegistry() {
        auto& list = entries();
        list[index] = list.back();
        static_cast<RenderRegistry*>(list[index])->index = index;
        list.pop_back();
    }
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

private:
    static std::vector<T*>& entries() {
        static std::vector<T*>& list = *new std::vector<T*>;  // never freed: components outlive static teardown
        return list;
    }
    std::size_t index = 0;  // position in entries()
};

}  // namespace orbavel
