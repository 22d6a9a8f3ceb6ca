// The store's `fields` masks: parsed, checked against the file list's members and applied to a
// listing, as a files.list answer does.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "store/Fields.h"
#include "store/Resources.h"

namespace {
const nlohmann::json& sampleListing() {
    static const nlohmann::json listing = nlohmann::json::parse(R"({
        "kind": "drive#fileList", "nextPageToken": "5",
        "files": [{"id": "a1", "name": "Rings", "mimeType": "text/plain", "size": "12", "trashed": false},
                  {"id": "b2", "name": "Belt", "appProperties": {"likes": "3"}}]})");
    return listing;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orbavel::store;
    try {
        const FieldSelection selection = parseFields({reinterpret_cast<const char*>(data), size});
        applyFields(sampleListing(), selection);
        validateFields(selection, fileListSchema());
    } catch (const FieldsError&) {
    }
    return 0;
}
