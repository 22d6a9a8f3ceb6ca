#pragma once
// A map that walks its entries in the order their keys were first inserted (a key given a new value
// keeps its place). The pending-merge maps are walked "in the map's order", and that order decides
// the order in which merge results join the body list, which the legacy engine's pair order sees.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbavel {

template <class Key, class Value>
class InsertionOrderedMap {
public:
    bool empty() const { return index.empty(); }
    std::size_t size() const { return index.size(); }
    bool contains(const Key& key) const { return index.count(key) != 0; }

    Value* find(const Key& key) {
        const auto at = index.find(key);
        return at == index.end() ? nullptr : &entries[at->second]->second;
    }

    void set(const Key& key, Value value) {
        if (Value* existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(std::in_place, key, std::move(value));
    }

    void erase(const Key& key) {
        const auto at = index.find(key);
        if (at == index.end()) return;
        entries[at->second].reset();
        index.erase(at);
    }

    void clear() {
        entries.clear();
        index.clear();
    }

    // Calls fn(key, value) in insertion order.
    template <class F>
    void forEach(F&& fn) const {
        for (const auto& entry : entries)
            if (entry) fn(entry->first, entry->second);
    }

private:
    std::vector<std::optional<std::pair<Key, Value>>> entries;  // erased entries leave an empty slot
    std::unordered_map<Key, std::size_t> index;                  // key -> slot in `entries`
};

}  // namespace orbavel
