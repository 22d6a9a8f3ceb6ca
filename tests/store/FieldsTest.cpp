// Partial responses: the mask grammar, the schema check and the selection itself.
#include "store/Fields.h"
#include "store/Resources.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

using nlohmann::json;

namespace {
const json COMMENTS = {
    {"kind", "drive#commentList"},
    {"nextPageToken", "p2"},
    {"comments",
     {{{"id", "c1"},
       {"content", "7"},
       {"deleted", false},
       {"replies", {{{"id", "r1"}, {"content", "Sa--"}, {"kind", "drive#reply"}}}}},
      {{"id", "c2"}, {"content", "0"}, {"deleted", false}, {"replies", json::array()}}}},
};
json select(const char* mask) {
    const store::FieldSelection selection = store::parseFields(mask);
    store::validateFields(selection, store::commentListSchema());
    return store::applyFields(COMMENTS, selection);
}
}  // namespace

TEST(Fields, SelectionKeepsOnlyTheNamedMembersAtEveryDepth) {
    struct Row {
        const char* mask;
        json expected;
    };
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
        {"comments(id),comments", {{"comments", COMMENTS["comments"]}}},  // the whole member wins
        {"*", COMMENTS},
        {"comments(replies(*))",
         {{"comments", {{{"replies", COMMENTS["comments"][0]["replies"]}}, {{"replies", json::array()}}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mask);
        EXPECT_EQ(select(row.mask), row.expected);
    }
}

TEST(Fields, BadMasksNameTheProblem) {
    std::string deepPath = "comments";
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
        SCOPED_TRACE(mask.substr(0, 40));
        try {
            select(mask.c_str());
            ADD_FAILURE() << "accepted";
        } catch (const store::FieldsError& error) {
            EXPECT_NE(std::string(error.what()).find("Invalid field selection"), std::string::npos);
        }
    }
}

}  // namespace orbavel::testing
