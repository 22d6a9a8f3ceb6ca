/*
 * Fills numbered places such as {0} in a text with values from a list and leaves whatever it
 * cannot fill as it stands.
 */
#include "common/TextFormat.h"

#include <gtest/gtest.h>

namespace orbavel {
namespace {

TEST(TextFormat, NumberedPlacesTakeTheirValuesAndOthersStay) {
    struct Row { const char* text; std::vector<std::string> values; const char* shown; };
    // With one value, {2} is out of range and stays. The twenty nines exceed a 64-bit integer, so
    // reading the index must cope with overflow.
    const Row rows[] = {
        {"How to play {0}/{1}", {"3", "8"}, "How to play 3/8"},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again"},
        {"If you like this app, please support it by rating 5 stars", {"1"},
         "If you like this app, please support it by rating 5 stars"},
        {"missing {2} and {x} and {} and {99999999999999999999}", {"a"},
         "missing {2} and {x} and {} and {99999999999999999999}"},
        {"unclosed {0", {"a"}, "unclosed {0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Utils::formatText(row.text, row.values), row.shown);
    }
}

}  // namespace
}  // namespace orbavel
