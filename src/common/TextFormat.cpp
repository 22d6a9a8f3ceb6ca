/*
 * Copies the text in one left-to-right pass and never rescans inserted values, so a "{0}" inside a
 * value stays literal.
 */
#include "common/TextFormat.h"

namespace orbavel {

std::string Utils::formatText(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t close = text[at] == '{' ? text.find('}', at) : std::string_view::npos;
        if (close != std::string_view::npos && close > at + 1) {
            const std::string_view index = text.substr(at + 1, close - at - 1);
            // Three digits at most keep std::stoul within range.
            if (index.size() <= 3 && index.find_first_not_of("0123456789") == std::string_view::npos) {
                const std::size_t k = std::stoul(std::string(index));
                if (k < values.size()) {
                    out += values[k];
                    at = close + 1;
                    continue;
                }
            }
        }
        // Only one character is passed over, so "{{0}" gives "{" and then value 0.
        out += text[at++];
    }
    return out;
}

}  // namespace orbavel
