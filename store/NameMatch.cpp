#include "store/NameMatch.h"

#include <algorithm>
#include <array>

namespace orbavel::store::NameMatch {

namespace {
// By table: these run for every byte of every name a search looks at.
constexpr std::array<bool, 256> WORD_CHARS = [] {
    std::array<bool, 256> table{};
    // Bytes of multi-byte UTF-8 characters count as word characters, so accented names stay whole words.
    for (int c = 0; c < 256; ++c) {
        table[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
    }
    return table;
}();
constexpr std::array<char, 256> LOWER = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
    return table;
}();

bool isWordChar(unsigned char c) {
    return WORD_CHARS[c];
}
char lower(unsigned char c) {
    return LOWER[c];
}

// The next word of `text` from `at` on (empty at the end), moving `at` past it.
std::string_view nextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && !isWordChar(static_cast<unsigned char>(text[at]))) ++at;
    const std::size_t start = at;
    while (at < text.size() && isWordChar(static_cast<unsigned char>(text[at]))) ++at;
    return text.substr(start, at - start);
}

bool beginsWithoutCase(std::string_view word, std::string_view prefix) {
    if (prefix.size() > word.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(static_cast<unsigned char>(word[i])) != lower(static_cast<unsigned char>(prefix[i]))) return false;
    }
    return true;
}

// Whether some word of `name` begins with `wanted` (itself one word). Runs per row of a search, so it
// allocates nothing and looks only where the first letter stands, found by memchr in either case.
bool anyWordBegins(std::string_view name, std::string_view wanted) {
    const char first = lower(static_cast<unsigned char>(wanted.front()));
    const char other = (first >= 'a' && first <= 'z') ? static_cast<char>(first - 'a' + 'A') : first;
    std::size_t nextFirst = name.find(first);
    std::size_t nextOther = other == first ? std::string_view::npos : name.find(other);
    while (true) {
        const std::size_t at = std::min(nextFirst, nextOther);
        if (at == std::string_view::npos || at + wanted.size() > name.size()) return false;
        const bool startsWord = at == 0 || !isWordChar(static_cast<unsigned char>(name[at - 1]));
        if (startsWord && beginsWithoutCase(name.substr(at), wanted)) return true;
        if (at == nextFirst) nextFirst = name.find(first, at + 1);
        else nextOther = name.find(other, at + 1);
    }
}
}  // namespace

bool contains(std::string_view name, std::string_view operand) {
    std::size_t at = 0;
    for (std::string_view wanted = nextWord(operand, at); !wanted.empty(); wanted = nextWord(operand, at)) {
        if (!anyWordBegins(name, wanted)) return false;
    }
    return true;
}

}  // namespace orbavel::store::NameMatch
