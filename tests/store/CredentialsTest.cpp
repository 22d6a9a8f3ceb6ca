// The store's own credentials take the forms the game's settings are documented with, and stay put.
#include <regex>

#include "store/Credentials.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class StoreCredentials : public OrbavelTest {};

TEST_F(StoreCredentials, AreMadeOnceInTheDocumentedFormsWithTheLikesFile) {
    store::Database db(tempDir() / "store.sqlite3");
    store::Credentials first;
    {
        // This connection lives in its own block, so it is gone before the second load takes
        // another and has to find the stored values through the database.
        store::PooledConnection connection = db.connect();
        first = store::loadOrCreateCredentials(*connection);
    }
    // The parts add up to 72: 12 digits, a hyphen, 32 characters and the 27 of the fixed suffix.
    EXPECT_EQ(first.clientId.size(), 72u);
    EXPECT_TRUE(
        std::regex_match(first.clientId, std::regex(R"([0-9]{12}-[a-z0-9]{32}\.apps\.orbavel-store\.invalid)")));
    EXPECT_TRUE(std::regex_match(first.clientSecret, std::regex("[A-Za-z0-9-]{24}")));
    EXPECT_TRUE(std::regex_match(first.refreshToken, std::regex("1/[A-Za-z0-9_-]{43}")));
    EXPECT_TRUE(std::regex_match(first.likesFileId, std::regex("[A-Za-z0-9]{33}")));

    store::PooledConnection connection = db.connect();
    const store::Credentials again = store::loadOrCreateCredentials(*connection);
    EXPECT_EQ(again.clientSecret, first.clientSecret);
    EXPECT_EQ(again.likesFileId, first.likesFileId);
    // A newly generated set differs, so the equal values above come from storage and not from a
    // generator that repeats itself.
    EXPECT_NE(store::generateCredentials().clientSecret, first.clientSecret);

    const std::string config = store::configText(first, "http://127.0.0.1:5000");
    // The whole text is compared, which fixes the order of the keys, the same address for both
    // hosts and the newline after the last line.
    EXPECT_EQ(config,
              "API_HOST=http://127.0.0.1:5000\nCONTENT_HOST=http://127.0.0.1:5000\nCLIENT_ID=" + first.clientId +
                  "\nCLIENT_SECRET=" + first.clientSecret + "\nREFRESH_TOKEN=" + first.refreshToken +
                  "\nSYSTEM_LIKES_FILE_ID=" + first.likesFileId + "\n");
}

}  // namespace orbavel::testing
