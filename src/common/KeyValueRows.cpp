/*
 * Cuts a text into rows and rows into key and value, keeping no state between calls. The rows from
 * getDataRowsFromText can go straight into getKeyValuePairsFromDataRows.
 */
#include "common/KeyValueRows.h"

namespace orbavel {

std::map<std::string, std::string> KeyValueRows::getKeyValuePairsFromDataRows(
    const std::vector<std::string>& dataRows) {
    std::map<std::string, std::string> pairs;
    for (const std::string& row : dataRows) {
        const std::size_t p = row.find('=');
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c", while "a=" has p = 1 and size 2
        // and is skipped.
        if (p == std::string::npos || p == 0 || p + 1 >= row.size()) continue;
        const auto [entry, added] = pairs.emplace(row.substr(0, p), row.substr(p + 1));
        if (!added) throw KeyValueRowsError("the key " + entry->first + " occurs more than once");
    }
    return pairs;
}

std::string KeyValueRows::getSaveEntry(std::string_view key, std::string_view value) {
    return std::string(key).append("=").append(value);
}

std::vector<std::string> KeyValueRows::getDataRowsFromText(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        // When no newline is left, end is text.size(), so start moves past it and the loop stops.
        start = end + 1;
    }
    return lines;
}

}  // namespace orbavel
