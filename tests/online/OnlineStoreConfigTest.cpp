/*
 * Checks how the store configuration is put together from store.conf in the data folder and from
 * ORBAVEL_ environment variables, with the environment winning where both give a value. The tests
 * prepare these sources, load the configuration and compare its fields or the list of missing
 * keys. Environment variables belong to the whole process, so the fixture clears them after each
 * test to keep them out of the next load.
 */
#include <cstdlib>

#include "common/TextFile.h"
#include "engine/DataFolder.h"
#include "online/OnlineStoreConfig.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

class OnlineStoreConfigTest : public OrbavelTest {
protected:
    void TearDown() override {
        for (const char* key : {"ORBAVEL_CLIENT_SECRET", "ORBAVEL_API_HOST", "ORBAVEL_CA_FILE"}) unsetenv(key);
        OrbavelTest::TearDown();
    }
};

TEST_F(OnlineStoreConfigTest, StoreConfInTheDataFolderUnderTheEnvironment) {
    // The rows mix a comment, CRLF and LF ends, spaces around = and an unknown key, none of which
    // may leak into a value. A row is split at its first = only, so REFRESH_TOKEN keeps the later
    // ones.
    TextFile::replaceWithContent(DataFolder::path() / "store.conf",
                                 "# written by orbavel-store --print-config\r\n"
                                 "API_HOST=https://store.example/\r\n"
                                 "CONTENT_HOST = https://content.example\n"
                                 "CLIENT_ID=123-abc.apps.example\n"
                                 "CLIENT_SECRET=from-file\n"
                                 "REFRESH_TOKEN=1/token=with=equals\n"
                                 "SYSTEM_LIKES_FILE_ID=likes\n"
                                 "CA_FILE=private-ca.pem\n"
                                 "UNKNOWN=ignored\n");
    setenv("ORBAVEL_CLIENT_SECRET", "from-environment", 1);
    const OnlineStoreConfig config = OnlineStoreConfig::load();
    EXPECT_EQ(config.API_HOST, "https://store.example");  // no trailing slash: paths are appended
    EXPECT_EQ(config.CONTENT_HOST, "https://content.example");
    EXPECT_EQ(config.CLIENT_ID, "123-abc.apps.example");
    EXPECT_EQ(config.CLIENT_SECRET, "from-environment");
    EXPECT_EQ(config.REFRESH_TOKEN, "1/token=with=equals");
    EXPECT_EQ(config.SYSTEM_LIKES_FILE_ID, "likes");
    // A relative CA_FILE is resolved against the data folder, not the working directory.
    EXPECT_EQ(config.CA_FILE, DataFolder::path() / "private-ca.pem");
    EXPECT_TRUE(config.isComplete());
}

TEST_F(OnlineStoreConfigTest, WithoutAFileOnlyTheEnvironmentCountsAndMissingKeysAreNamed) {
    // SYSTEM_LIKES_FILE_ID and CA_FILE are not set here either, yet they do not count as missing.
    EXPECT_EQ(OnlineStoreConfig::load().whatIsMissing(), "API_HOST, CONTENT_HOST, CLIENT_ID, CLIENT_SECRET, REFRESH_TOKEN");
    setenv("ORBAVEL_API_HOST", "http://127.0.0.1:9", 1);
    setenv("ORBAVEL_CLIENT_SECRET", "s", 1);
    const OnlineStoreConfig config = OnlineStoreConfig::load();
    EXPECT_EQ(config.API_HOST, "http://127.0.0.1:9");
    EXPECT_EQ(config.whatIsMissing(), "CONTENT_HOST, CLIENT_ID, REFRESH_TOKEN");
    EXPECT_FALSE(config.isComplete());
}

}  // namespace orbavel::testing
