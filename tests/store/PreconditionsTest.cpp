// If-Match against a file's version: which header values let a rewrite through.
#include "store/Preconditions.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

TEST(Preconditions, IfMatchAllowsOnlyTheCurrentVersion) {
    struct Row {
        const char* header;
        bool allows;
    };
    // The version is 7, accepted quoted or bare, and one match in a list is enough. The weak tag
    // W/"7" fails because If-Match compares strongly. Tags are compared whole, so "77" fails, and
    // empty or malformed values allow nothing.
    const Row rows[] = {
        {"\"7\"", true},       {"7", true},           {" \"7\" ", true},  {"*", true},
        {"\"6\", \"7\"", true}, {"\"6\"", false},      {"6", false},       {"W/\"7\"", false},
        {"\"77\"", false},     {"", false},           {"\"\"", false},    {"\"7", false},
        {",,", false},         {"\"7\"x", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.header);
        EXPECT_EQ(store::ifMatchAllows(row.header, 7), row.allows);
    }
    EXPECT_EQ(store::entityTag(7), "\"7\"");
}

}  // namespace orbavel::testing
