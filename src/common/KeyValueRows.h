#pragma once
// key=value rows: the line syntax of system files and of the online store's likes file.
// A row is key, "=", value; the value may itself hold "=". Nothing is trimmed.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbavel {

// A row set that cannot be read as a map (a key given twice).
class KeyValueRowsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyValueRows {
public:
    KeyValueRows() = delete;

    // Rows without "=", starting with "=" or with nothing after the first "=" are skipped.
    // Throws KeyValueRowsError when a key occurs twice.
    static std::map<std::string, std::string> getKeyValuePairsFromDataRows(const std::vector<std::string>& dataRows);
    static std::string getSaveEntry(std::string_view key, std::string_view value);
    // The rows of a downloaded text: lines split at "\r\n" or "\n", empty ones dropped.
    static std::vector<std::string> getDataRowsFromText(const std::string& text);
};

}  // namespace orbavel
