/*
 * Pins the text form of the likes table: read turns key=count rows into a sorted map, write turns
 * the map back into rows, and ranked lists the entries for display.
 */
#include <gtest/gtest.h>

#include "common/KeyValueRows.h"
#include "online/LikesFile.h"

namespace orbavel {
namespace {

using Likes = std::map<std::string, int>;

TEST(LikesFile, ReadsRowsAsTheLeaderboard) {
    struct Row { const char* what; std::string text; Likes likes; };
    const Row rows[] = {
        {"skips empty lines, keyless and valueless rows; bad numbers count 0", "b=2\n\na=x\n=3\nc=\n", {{"a", 0}, {"b", 2}}},
        {"CRLF lines, no final line feed", "Sx--a=4\r\nSx--b=1", {{"Sx--a", 4}, {"Sx--b", 1}}},
        {"value holding '='", "k=1=2\n", {{"k", 0}}},
        {"one empty line (a new store)", "\n", {}},
        {"too large for 32 bits", "big=4294967296\n", {{"big", 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(LikesFile::read(row.text), row.likes);
    }
}

TEST(LikesFile, ARepeatedKeyFailsTheWholeRead) {
    // The two rows for a are not adjacent, so comparing each row with the one before it would not
    // be enough to find the repeat.
    EXPECT_THROW(LikesFile::read("a=1\nb=2\na=3\n"), KeyValueRowsError);
}

TEST(LikesFile, WritesSortedRowsEachEndedByALineFeed) {
    Likes likes = LikesFile::read("b=2\n\na=x\n=3\nc=\n");
    likes["c"] = 1;
    EXPECT_EQ(LikesFile::write(likes), "a=0\nb=2\nc=1\n");
    EXPECT_EQ(LikesFile::write({}), "");
}

TEST(LikesFile, RankedByLikesThenKey) {
    // Counts descend, so both fives come before both ones; equal counts fall back to ascending
    // key, which puts b before c and a before d.
    const auto ranked = LikesFile::ranked({{"d", 1}, {"c", 5}, {"a", 1}, {"b", 5}});
    const std::vector<std::pair<std::string, int>> expected = {{"b", 5}, {"c", 5}, {"a", 1}, {"d", 1}};
    EXPECT_EQ(ranked, expected);
}

}  // namespace
}  // namespace orbavel
