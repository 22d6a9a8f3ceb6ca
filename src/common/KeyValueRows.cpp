#include "common/KeyValueRows.h"

namespace orbavel {

std::map<std::string, std::string> KeyValueRows::getKeyValuePairsFromDataRows(
    const std::vector<std::string>& dataRows) {
    std::map<std::string, std::string> pairs;
    for (const std::string& row : dataRows) {
        const std::size_t p = row.find('=');
        if (p == std::string::npos || p == 0 || p + 1 >= row.size()) continue;
        const auto [entry, added] = pairs.emplace(row.substr(0, p), row.substr(p + 1));
        if (!added) throw KeyValueRowsError("the key " + entry->first + " occurs more than once");
    }
    return pairs;
}

std::string KeyValueRows::getSaveEntry(std::string_view key, std::string_view value) {
    return std::string(key).append("=").append(value);
}

}  // namespace orbavel
