/*
 * Checks the debug log: nothing is written while the flag is off, and otherwise each line carries
 * a time stamp. The fixture's sink collects the lines in memory, and text() verifies a line's
 * stamp before returning the rest. The flag is shared static state, so each test sets it before
 * logging.
 */
#include "common/Utils.h"

#include <regex>
#include <stdexcept>

#include "common/GameConfigConstants.h"
#include "support/OrbavelTest.h"

namespace orbavel {
namespace {

class UtilsLog : public testing::OrbavelTest {
protected:
    void SetUp() override {
        OrbavelTest::SetUp();
        Utils::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The text after the time stamp, once the stamp was checked.
    std::string text(std::size_t index) const {
        const std::regex stamped(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d: (.*))");
        std::smatch match;
        // A line without a proper stamp comes back as a marker text, so the comparison fails and
        // shows the whole line.
        if (!std::regex_match(lines.at(index), match, stamped)) return "<not stamped: " + lines.at(index) + ">";
        return match[1];
    }
    std::vector<std::string> lines;
};

TEST_F(UtilsLog, WritesNothingWhileDebugLoggingIsOff) {
    GameConfigConstants::DEBUG_LOG_ENABLED = false;
    Utils::debugLog("PLANETS MODEL: hidden");
    Utils::logError(std::runtime_error("hidden"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(UtilsLog, StampsEachLineAndNamesExceptions) {
    GameConfigConstants::DEBUG_LOG_ENABLED = true;
    Utils::debugLog("PLANETS MODEL: saving on application pause");
    Utils::logError(std::runtime_error("bad row"));
    Utils::logError(std::runtime_error(""));
    Utils::logError(std::exception_ptr{});
    // An int has no message, so it is reported like a null pointer or an empty message.
    Utils::logError(std::make_exception_ptr(42));
    Utils::logError(std::make_exception_ptr(std::logic_error("thrown")));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(text(0), "PLANETS MODEL: saving on application pause");
    EXPECT_EQ(text(1), "UTILS: exception: bad row");
    EXPECT_EQ(text(2), "UTILS: exception (unspecified)");
    EXPECT_EQ(text(3), "UTILS: exception (unspecified)");
    EXPECT_EQ(text(4), "UTILS: exception (unspecified)");
    EXPECT_EQ(text(5), "UTILS: exception: thrown");
}

}  // namespace
}  // namespace orbavel
