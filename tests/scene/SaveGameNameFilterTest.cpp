/*
 * Runs typed save names through the filter and compares what is kept, from plain names to path
 * characters, a two-byte letter and empty input.
 */
#include "scene/SaveGameNameFilter.h"

#include <gtest/gtest.h>

namespace orbavel {
namespace {

TEST(SaveGameNameFilter, KeepsOnlyAsciiLettersDigitsAndSpaces) {
    struct Row { const char* typed; const char* kept; };
    // Nothing is trimmed: the tab and the newline go, but the space after the tab stays in front.
    const Row rows[] = {
        {"My System 2", "My System 2"},
        {"twin#suns!", "twinsuns"},
        {"../../etc/passwd", "etcpasswd"},          // no path can be formed
        {"Sonnen\xC3\xBC" "berg", "Sonnenberg"},    // a non-ASCII letter goes whole
        {".hidden", "hidden"},
        {"\t tab\n", " tab"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(SaveGameNameFilter::filter(row.typed), row.kept);
    }
}

}  // namespace
}  // namespace orbavel
