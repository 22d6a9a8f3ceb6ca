// The store's `fields` masks: parsed, written out over a file and a comment list whatever they name
// (as an answer is, before the check would refuse it), then checked against the file list's members.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/Fields.h"
#include "store/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orbavel::store;
    static const FileRecord file{1, "a1", "Rings", "text/plain", 12, "md5", 0, 0, 1};
    static const std::vector<CommentRecord> comments = {{1, "c1", "3", 0, 0, {{"r1", "Sa--", 0, 0}}}};
    try {
        const FieldSelection selection = parseFields({reinterpret_cast<const char*>(data), size});
        std::string out;
        writeFile(out, file.view(), &selection);
        writeCommentList(out, comments, "p5", &selection);
        validateFields(selection, fileListSchema());
    } catch (const FieldsError&) {
    }
    return 0;
}
