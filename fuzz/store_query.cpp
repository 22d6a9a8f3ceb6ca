// The store's `q` search language: every query that parses must become a WHERE clause with one
// bound value per placeholder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/Query.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orbavel::store;
    try {
        const auto query = parseQuery({reinterpret_cast<const char*>(data), size});
        const SqlFilter filter = toSql(*query);
        const auto placeholders = std::count(filter.where.begin(), filter.where.end(), '?');
        if (static_cast<std::size_t>(placeholders) != filter.values.size()) std::abort();
    } catch (const QueryError&) {
    }
    return 0;
}
