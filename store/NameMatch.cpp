#include "store/NameMatch.h"

#include <algorithm>

namespace orbavel::store::NameMatch {

namespace {
bool isWordChar(unsigned char c) {
    // Bytes of multi-byte UTF-8 characters count as word characters, so accented names stay whole words.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
char lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
}
}  // namespace

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::string current;
    for (unsigned char c : text) {
        if (isWordChar(c)) {
            current.push_back(lower(c));
        } else if (!current.empty()) {
            result.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) result.push_back(std::move(current));
    return result;
}

bool contains(std::string_view name, std::string_view operand) {
    const std::vector<std::string> nameWords = words(name);
    for (const std::string& wanted : words(operand)) {
        const bool found = std::any_of(nameWords.begin(), nameWords.end(),
                                       [&](const std::string& word) { return word.starts_with(wanted); });
        if (!found) return false;
    }
    return true;
}

}  // namespace orbavel::store::NameMatch
