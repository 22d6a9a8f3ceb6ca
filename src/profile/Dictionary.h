#pragma once
// The profile's string-keyed maps. They enumerate in insertion order and keep the two counters a
// .NET Dictionary records in the profile file (changes made, bucket count), so a profile read and
// written again keeps its bytes, and a new one matches what the original game wrote.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbavel {

namespace DictionaryBuckets {
// The bucket count a .NET Dictionary grows to when `count` entries no longer fit.
std::int32_t grownSize(std::int32_t count);
}  // namespace DictionaryBuckets

template <class V>
class Dictionary {
public:
    using Entry = std::pair<std::string, V>;

    std::int32_t version = 0;   // changes made, as the file records them
    std::int32_t hashSize = 0;  // bucket count; 0 while the map never held an entry

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> items) {
        for (const Entry& item : items) set(item.first, item.second);
    }

    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    const V* find(std::string_view key) const {
        for (const Entry& entry : entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    V* find(std::string_view key) { return const_cast<V*>(static_cast<const Dictionary&>(*this).find(key)); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const V& at(std::string_view key) const {
        if (const V* value = find(key)) return *value;
        throw std::out_of_range("no such key: " + std::string(key));
    }

    // Adds the key or replaces its value.
    void set(std::string_view key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
        } else {
            growIfFull();
            entries.emplace_back(std::string(key), std::move(value));
        }
        ++version;
    }
    // Adds the key only when absent; true when it was added.
    bool add(std::string_view key, V value) {
        if (contains(key)) return false;
        set(key, std::move(value));
        return true;
    }
    V& operator[](std::string_view key) {
        if (!contains(key)) set(key, V{});
        return *find(key);
    }
    void erase(std::string_view key) {
        auto found = std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.first == key; });
        if (found == entries.end()) return;
        entries.erase(found);
        ++version;
    }
    // An emptied map keeps its buckets, so the file still lists its (empty) pairs.
    void clear() {
        if (entries.empty()) return;
        entries.clear();
        ++version;
    }

    // Restores a decoded map exactly as the file holds it.
    void restore(std::vector<Entry> items, std::int32_t fileVersion, std::int32_t fileHashSize) {
        entries = std::move(items);
        version = fileVersion;
        hashSize = fileHashSize;
    }

    bool operator==(const Dictionary& other) const { return entries == other.entries; }

private:
    void growIfFull() {
        const auto count = static_cast<std::int32_t>(entries.size());
        if (hashSize == 0) hashSize = 3;
        if (count >= hashSize) hashSize = DictionaryBuckets::grownSize(count);
    }

    std::vector<Entry> entries;
};

}  // namespace orbavel
