#include "common/KeyValueRows.h"

#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

using Pairs = std::map<std::string, std::string>;

TEST(KeyValueRows, ReadsKeyAndEverythingAfterTheFirstEquals) {
    const Pairs pairs = KeyValueRows::getKeyValuePairsFromDataRows(
        {"KEY=A=B", "MASS= 2.5 ", " SPACED KEY =x", "EMPTY=", "=orphan", "no separator", "", "LAST==", "U=\xC3\xA9"});
    // Nothing is trimmed; rows with nothing after "=" or nothing before it are skipped.
    EXPECT_EQ(pairs, (Pairs{{"KEY", "A=B"}, {"MASS", " 2.5 "}, {" SPACED KEY ", "x"}, {"LAST", "="}, {"U", "\xC3\xA9"}}));
}

TEST(KeyValueRows, KeyGivenTwiceFailsTheWholeRead) {
    EXPECT_THROW(KeyValueRows::getKeyValuePairsFromDataRows({"A=1", "B=2", "A=1"}), KeyValueRowsError);
    // A skipped row does not count as the first occurrence.
    EXPECT_NO_THROW(KeyValueRows::getKeyValuePairsFromDataRows({"A=", "A=1"}));
}

TEST(KeyValueRows, EntryReadsBackAsItsPair) {
    const std::string entry = KeyValueRows::getSaveEntry("KEY", "A=B");
    EXPECT_EQ(entry, "KEY=A=B");
    EXPECT_EQ(KeyValueRows::getKeyValuePairsFromDataRows({entry}), (Pairs{{"KEY", "A=B"}}));
}

}  // namespace
}  // namespace orbavel
