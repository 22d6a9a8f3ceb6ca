#include "store/NameMatch.h"

namespace orbavel::store::NameMatch {

namespace {
bool isWordChar(unsigned char c) {
    // Bytes of multi-byte UTF-8 characters count as word characters, so accented names stay whole words.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
char lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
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

// Whether some word of `name` begins with `wanted`. Runs per row of a search, so it allocates nothing.
bool anyWordBegins(std::string_view name, std::string_view wanted) {
    std::size_t at = 0;
    for (std::string_view word = nextWord(name, at); !word.empty(); word = nextWord(name, at)) {
        if (beginsWithoutCase(word, wanted)) return true;
    }
    return false;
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
