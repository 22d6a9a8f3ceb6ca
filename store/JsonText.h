#pragma once
// JSON text of any value. Request bytes reach answers and log lines (paths, parameters in messages);
// bytes that are not UTF-8 become U+FFFD instead of failing the answer.
#include <nlohmann/json.hpp>
#include <string>

namespace orbavel::store {

inline std::string jsonText(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace orbavel::store
