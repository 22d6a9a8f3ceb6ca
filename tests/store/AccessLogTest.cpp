// The access log: one line per request with only what is safe to keep, none lost however the log
// ends, and written out on its own while the store runs.
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "store/AccessLog.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

namespace {

// Each line must be a whole JSON value: parse throws on a torn or blank one, so a half-written
// record fails the test instead of being skipped. A file that can't be opened gives an empty list.
std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

httplib::Request requestFor(const std::string& path) {
    httplib::Request request;
    request.method = "GET";
    request.path = path;
    // The target carries a query string and the path does not, so a log that wrote the target
    // would show up in the path checks.
    request.target = path + "?access_token=secret";
    request.remote_addr = "127.0.0.1";
    return request;
}

}  // namespace

class AccessLogTest : public OrbavelTest {};

TEST_F(AccessLogTest, EveryLineIsKeptWhenTheLogEndsAndEachHoldsTheRequestsSummary) {
    const auto file = tempDir() / "access.log";
    constexpr int LINES = 5000;  // several buffers' worth
    {
        // An hour between timed writes is far longer than the test runs, so the last lines can
        // only reach the file because the log's destructor writes them at the end of this block.
        store::AccessLog log(file, std::chrono::hours(1));
        httplib::Response response;
        response.status = 404;
        response.body = "{}";
        // The byte 0xff is not valid UTF-8, and the log has to replace it with U+FFFD (EF BF BD)
        // for the line to stay parseable.
        for (int i = 0; i < LINES; ++i) log.write(requestFor("/p/" + std::to_string(i) + "\xff"), response, 1.25);
    }
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(LINES));
    EXPECT_EQ(lines.back()["path"], "/p/4999\xEF\xBF\xBD");
    const nlohmann::json& first = lines.front();
    EXPECT_EQ(first["method"], "GET");
    EXPECT_EQ(first["path"], "/p/0\xEF\xBF\xBD");
    EXPECT_EQ(first["remote"], "127.0.0.1");
    EXPECT_EQ(first["status"], 404);
    EXPECT_EQ(first["bytes"], 2);
    EXPECT_DOUBLE_EQ(first["ms"].get<double>(), 1.25);
    EXPECT_EQ(first["time"].get<std::string>().size(), 24u);
    EXPECT_EQ(first.size(), 7u);  // never the query string
}

TEST_F(AccessLogTest, LinesReachTheFileWhileTheLogIsOpenAndEventsAtOnce) {
    const auto file = tempDir() / "access.log";
    store::AccessLog log(file, std::chrono::milliseconds(20));
    log.event("start", "listening");
    // There is no wait here: the event has to be in the file by the time event() returns.
    EXPECT_EQ(linesOf(file).size(), 1u);
    httplib::Response response;
    response.status = 200;
    log.write(requestFor("/healthz"), response, 0.5);
    // The request line comes with a timed write, so poll for it. The deadline only ends the loop,
    // and the size check after it decides the result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (linesOf(file).size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "start");
    EXPECT_EQ(lines[1]["path"], "/healthz");
}

}  // namespace orbavel::testing
