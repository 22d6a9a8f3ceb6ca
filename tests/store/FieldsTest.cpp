// Partial responses: the mask grammar, the schema check and what the writers then leave out.
#include <nlohmann/json.hpp>

#include "store/Fields.h"
#include "store/Resources.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

using nlohmann::json;

namespace {
// One comment has a reply and the other has none, so each mask that reaches replies shows both a
// filled array and an empty one.
const std::vector<store::CommentRecord> COMMENTS = {
    {1, "c1", "7", 0, 0, {{"r1", "Sa--", 0, 0}}},
    {2, "c2", "0", 0, 0, {}},
};
// Takes the path of a request: parse the mask, check it against the schema, then write. A bad mask
// throws FieldsError from one of the first two steps, before anything is written. The output is
// parsed back, so comparisons do not depend on the order of members.
json select(const char* mask) {
    const store::FieldSelection selection = store::parseFields(mask);
    store::validateFields(selection, store::commentListSchema());
    std::string out;
    store::writeCommentList(out, COMMENTS, "p2", &selection);
    return json::parse(out);
}
}  // namespace

TEST(Fields, SelectionKeepsOnlyTheNamedMembersAtEveryDepth) {
    // The unfiltered answer serves as the reference for rows that expect a whole member, so those
    // rows need not spell out its fields.
    const json everything = select("*");
    struct Row {
        const char* mask;
        json expected;
    };
    // A slash and parentheses both descend one level, and naming a member twice merges the
    // selections: comments(id) with comments(content) gives both fields. An empty replies array
    // stays in the output when replies is selected, even if only a field inside it was named. The
    // author comes from the writer, as the records above hold none.
    const Row rows[] = {
        {"nextPageToken", {{"nextPageToken", "p2"}}},
        {"nextPageToken,comments(id,content,replies(id,content))",
         {{"nextPageToken", "p2"},
          {"comments",
           {{{"id", "c1"}, {"content", "7"}, {"replies", {{{"id", "r1"}, {"content", "Sa--"}}}}},
            {{"id", "c2"}, {"content", "0"}, {"replies", json::array()}}}}}},
        {"comments/replies/id", {{"comments", {{{"replies", {{{"id", "r1"}}}}}, {{"replies", json::array()}}}}}},
        {"comments(id), comments(content)",
         {{"comments", {{{"id", "c1"}, {"content", "7"}}, {{"id", "c2"}, {"content", "0"}}}}}},
        {"comments(id),comments", {{"comments", everything["comments"]}}},  // the whole member wins
        {"comments(replies(*))",
         {{"comments", {{{"replies", everything["comments"][0]["replies"]}}, {{"replies", json::array()}}}}}},
        {"comments(author/displayName)",
         {{"comments", {{{"author", {{"displayName", "Orbavel Store"}}}}, {{"author", {{"displayName", "Orbavel Store"}}}}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        EXPECT_EQ(select(row.mask), row.expected);
    }
    EXPECT_EQ(everything["kind"], "drive#commentList");
    const json reply = everything["comments"][0]["replies"][0];
    EXPECT_EQ(reply["kind"], "drive#reply");
    // The record's time of 0 is milliseconds since 1970, written out in full with three decimals.
    EXPECT_EQ(reply["createdTime"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(everything["comments"][1]["htmlContent"], "0");
}

TEST(Fields, BadMasksNameTheProblem) {
    std::string deepPath = "comments";
    // The path becomes 2001 names deep, and it must end in a FieldsError like the short masks
    // rather than exhaust the stack.
    for (int i = 0; i < 2000; ++i) deepPath += "/replies";
    const std::vector<std::string> masks = {"",
                                            deepPath,
                                            "comments(",
                                            "comments()",
                                            "comments(id",
                                            "id)",
                                            ",id",
                                            "comments(id),,kind",
                                            "comments/",
                                            "nosuch",
                                            "comments(nosuch)",
                                            "kind(id)",
                                            "comments(replies(author(x)))",
                                            "*(id)"};
    for (const std::string& mask : masks) {
        // The deep path is 16008 characters long, so only the start of a mask goes into the trace.
        SCOPED_TRACE(mask.substr(0, 40));
        try {
            // Only a FieldsError counts as a refusal; another exception type leaves the loop and
            // fails the test. ADD_FAILURE does not stop the loop, so the remaining masks are still
            // tried.
            select(mask.c_str());
            ADD_FAILURE() << "accepted";
        } catch (const store::FieldsError& error) {
            EXPECT_NE(std::string(error.what()).find("Invalid field selection"), std::string::npos);
        }
    }
}

}  // namespace orbavel::testing
