#include "desktop/DesktopLinkOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/OrbavelTest.h"

namespace orbavel::desktop {
namespace {

class DesktopLinkOpenerTest : public orbavel::testing::OrbavelTest {};

TEST(WebLinks, OnlyHttpAndHttpsLinksAreOpened) {
    struct Row {
        const char* url;
        bool opened;
    };
    const Row rows[] = {
        {"https://example.org/game", true},  {"http://example.org", true},     {"https://", false},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false},   {"--help", false},
        {"https://a.org/\nsecond", false},   {"HTTPS://example.org", false},   {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(isWebLink(row.url), row.opened);
    }
}

// A stand-in opener records the arguments it was given: the link arrives whole, and the shell
// characters in it do nothing.
TEST_F(DesktopLinkOpenerTest, LinkReachesTheOpenerAsOneArgumentWithoutAShell) {
    const auto record = tempDir() / "arguments.txt";
    const auto script = tempDir() / "opener.sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string() << ".tmp'\nmv '"
            << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::string link = "https://example.org/a b;touch '" + (tempDir() / "pwned").string() + "'&x=$(id)";
    DesktopLinkOpener(script.string()).openLink(link);
    // The opener runs detached; on a machine busy with the whole suite it may take seconds to start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), link + "\n");
    EXPECT_FALSE(std::filesystem::exists(tempDir() / "pwned"));
}

}  // namespace
}  // namespace orbavel::desktop
