/*
 * Checks the naming scheme that ties a store file to its uploader: a user prefix ending in "--",
 * then the system name, then an extension. The tests split such names, build them for the current
 * user, and compare a name's prefix with that user's to decide ownership. The last two cover how
 * text is escaped for queries and URLs, and which names may become local files.
 */
#include "online/OnlineSaveManager.h"
#include "profile/GameServices.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class OnlineNaming : public OrbavelTest {};

TEST_F(OnlineNaming, KeysAndDisplayNamesOfStoreFiles) {
    struct Row { const char* fileName; const char* key; const char* displayName; };
    // Only the last dot starts an extension, and a leading dot does not, so .hidden stays whole.
    // The display name follows the first "--" that has something before it: Sa--b--c gives b--c,
    // while --lead is left as it is.
    const Row rows[] = {
        {"Sabc--My Sun.ssi", "Sabc--My Sun", "My Sun"},
        {"Sx--y.z.png", "Sx--y.z", "y.z"},
        {"nodot", "nodot", "nodot"},
        {".hidden", ".hidden", ".hidden"},
        {"--lead.ssi", "--lead", "--lead"},
        {"Sa--b--c.ssi", "Sa--b--c", "b--c"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fileName);
        const std::string key = OnlineSaveManager::getFileNameWithoutExtension(row.fileName);
        EXPECT_EQ(key, row.key);
        EXPECT_EQ(OnlineSaveManager::getDisplayName(key), row.displayName);
    }
}

TEST_F(OnlineNaming, SharedFilesAreNamedByUserAndSystem) {
    fakes.identity->id = "abc";
    const std::string user = OnlineSaveManager::getLocalUserIdentifier();
    EXPECT_EQ(user, "Sabc--");
    EXPECT_EQ(OnlineSaveManager::getOnlineFileName(OnlineSaveManager::getSystemIdentifier(user, "My Sun"), ".ssi"),
              "Sabc--My Sun.ssi");
    EXPECT_TRUE(OnlineSaveManager::isOwnOnlineSystem("Sabc--My Sun"));
    EXPECT_FALSE(OnlineSaveManager::isOwnOnlineSystem("Sabd--My Sun"));
    EXPECT_FALSE(OnlineSaveManager::isOwnOnlineSystem(std::nullopt));
}

struct SignedIn : NoGameServices {
    bool isActive() const override { return true; }
    std::optional<LocalUser> localUser() const override { return LocalUser{true, false, "g-42"}; }
};

TEST_F(OnlineNaming, SigningInMakesEarlierUploadsSomeoneElses) {
    fakes.identity->id = "abc";
    // The signed-in id g-42 takes precedence over the identity fake's abc, so the prefix changes
    // and names under the old one no longer match.
    GameServices::install(std::make_unique<SignedIn>());
    EXPECT_EQ(OnlineSaveManager::getLocalUserIdentifier(), "Sg-42--");
    EXPECT_FALSE(OnlineSaveManager::isOwnOnlineSystem("Sabc--My Sun"));
}

TEST_F(OnlineNaming, QueryTermsEscapeBackslashAndQuoteAndUrlsEncodeTheRest) {
    EXPECT_EQ(OnlineSaveManager::escapedForQuery("it's a \\ test"), "it\\'s a \\\\ test");
    EXPECT_EQ(OnlineSaveManager::urlEncoded("name='a b'&x"), "name%3D%27a%20b%27%26x");
    EXPECT_EQ(OnlineSaveManager::urlEncoded("files(id,name)"), "files%28id%2Cname%29");
}

TEST_F(OnlineNaming, OnlyNamesTheSaveDialogMakesMayBecomeLocalFiles) {
    for (const char* plain : {"My Sun", "a", "System 2"}) EXPECT_TRUE(OnlineSaveManager::isPlainLocalSystemName(plain)) << plain;
    for (const char* unsafe : {"", "   ", "../x", "a/b", "..", "C:\\x", "name.ssi", "a\nb"}) {
        EXPECT_FALSE(OnlineSaveManager::isPlainLocalSystemName(unsafe)) << unsafe;
    }
}

}  // namespace orbavel::testing
