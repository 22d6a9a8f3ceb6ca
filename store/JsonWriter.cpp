/*
 * Appends JSON text to a string owned by the caller, with no tree in between. `JsonObject` puts a
 * comma and key before each value, and `appendJsonString` copies unescaped stretches whole,
 * stopping only at bytes that need a closer look. Nested values share the same buffer, so an inner
 * object must end before its outer one gets another member.
 */
#include "store/JsonWriter.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace orbavel::store {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

// Length of the valid UTF-8 sequence starting at `text[at]`, or 0 when it is not one.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // Only the second byte has a range that depends on the lead. E0 80 would be an overlong form,
    // so after E0 it starts at A0; F4 90 would pass U+10FFFF, so after F4 it ends at 8F.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

// How many bytes from `at` on need no escaping (printable ASCII other than '"' and '\\'), eight at
// a time while eight remain: names and ids are nearly always all such bytes.
std::size_t plainRun(std::string_view text, std::size_t at) {
    constexpr std::uint64_t ONES = 0x0101010101010101ull;
    constexpr std::uint64_t HIGHS = 0x8080808080808080ull;
    // Subtracting one sets the top bit of a zero byte, and `~v` rules out bytes that had it
    // already. A borrow can mark a neighbour too, but only above a real zero, so the answer for
    // the whole word is exact.
    const auto hasZeroByte = [](std::uint64_t v) { return (v - ONES) & ~v & HIGHS; };
    const std::size_t start = at;
    while (at + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        if (word & HIGHS) break;                          // UTF-8, checked byte by byte
        // Same trick with 0x20: a byte 0x1F becomes 0xFF and is caught, while 0x20 becomes 0 and
        // passes.
        if ((word - ONES * 0x20) & ~word & HIGHS) break;  // a control character
        // XOR turns a byte equal to the wanted character into zero. A break only ends the fast
        // path; the byte loop below then finds the exact position.
        if (hasZeroByte(word ^ (ONES * '"')) | hasZeroByte(word ^ (ONES * '\\'))) break;
        at += 8;
    }
    while (at < text.size() && isPlain(static_cast<unsigned char>(text[at]))) ++at;
    return at - start;
}

}  // namespace

// `plainFrom` marks the first byte not yet copied, and `flush` copies from there up to the byte
// being replaced. For a"b the run stops at 1, "a" is flushed, the escaped quote is appended,
// `plainFrom` becomes 2, and the last flush adds "b".
void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t plainFrom = 0;
    const auto flush = [&](std::size_t upTo) { out.append(text.substr(plainFrom, upTo - plainFrom)); };
    for (std::size_t i = plainRun(text, 0); i < text.size(); i += plainRun(text, i)) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8Length(text, i);
            if (length > 0) {
                // A valid sequence stays in the pending stretch and is copied with its neighbours.
                i += length;
                continue;
            }
            flush(i);
            out.append(REPLACEMENT);
            // Moves on by one byte only, so a cut-off E2 82 at the end gives two replacement
            // characters.
            plainFrom = ++i;
            continue;
        }
        flush(i);
        switch (c) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\t': out.append("\\t"); break;
            case '\b': out.append("\\b"); break;
            case '\f': out.append("\\f"); break;
            default:
                out.append("\\u00");
                out.push_back(HEX[c >> 4]);
                out.push_back(HEX[c & 15]);
        }
        plainFrom = ++i;
    }
    flush(text.size());
    out.push_back('"');
}

void JsonObject::key(std::string_view name) {
    out.append(first ? "\"" : ",\"", first ? 1 : 2);
    first = false;
    out.append(name);  // member names are the store's own constants
    out.append("\":", 2);
}

std::string& JsonObject::member(std::string_view name) {
    key(name);
    return out;
}

void JsonObject::string(std::string_view name, std::string_view value) {
    key(name);
    appendJsonString(out, value);
}

void JsonObject::number(std::string_view name, std::int64_t value) {
    key(name);
    // The longest int64 takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Quoted because readers that keep numbers as doubles lose exact integers beyond 2^53.
void JsonObject::numberAsString(std::string_view name, std::int64_t value) {
    key(name);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.push_back('"');
    out.append(digits, end);
    out.push_back('"');
}

void JsonObject::boolean(std::string_view name, bool value) {
    key(name);
    out.append(value ? "true" : "false");
}

// `json` goes in unchecked and must be exactly one complete value.
void JsonObject::raw(std::string_view name, std::string_view json) {
    key(name);
    out.append(json);
}

}  // namespace orbavel::store
