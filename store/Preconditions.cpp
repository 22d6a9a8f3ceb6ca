/*
 * Formats a version as a quoted entity tag and decides whether an If-Match header names that
 * version, comparing versions as decimal text rather than parsing the header's entries as numbers.
 */
#include "store/Preconditions.h"

namespace orbavel::store {

namespace {
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}
}  // namespace

std::string entityTag(std::int64_t version) {
    return "\"" + std::to_string(version) + "\"";
}

bool ifMatchAllows(std::string_view header, std::int64_t version) {
    const std::string current = std::to_string(version);
    while (!header.empty()) {
        const std::size_t comma = header.find(',');
        std::string_view tag = trimmed(header.substr(0, comma));
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
        if (tag == "*") return true;
        // Quotes come off only as a pair, so "7" and 7 both match version 7, while W/"7" stays as
        // it is and does not.
        if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') tag = tag.substr(1, tag.size() - 2);
        if (tag == current) return true;
    }
    return false;
}

}  // namespace orbavel::store
