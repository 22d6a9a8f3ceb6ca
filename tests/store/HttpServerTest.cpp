// The HTTP server on its own, on loopback: what a handler throws costs one 500, never the server.
#include <httplib.h>

#include <mutex>
#include <thread>

#include "store/HttpServer.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

TEST(HttpServer, AnythingAHandlerThrowsIsA500AndTheServerServesOn) {
    store::HttpServer server{store::HttpLimits{}};
    server.route("GET", "/fine", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    server.route("GET", "/std", [](const httplib::Request&, httplib::Response&) { throw std::runtime_error("bad"); });
    // An int has no what() to report, so this covers the path for exceptions not derived from
    // std::exception.
    server.route("GET", "/other", [](const httplib::Request&, httplib::Response&) { throw 42; });
    // The status is already set when this callback runs, which lets the body repeat it.
    server.setErrorBody([](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"code\": " + std::to_string(response.status) + "}", "application/json");
    });
    std::mutex mutex;
    std::vector<std::string> reports;
    // The reporter is called while the server runs on other threads than the test's, hence the
    // lock around the list.
    server.setReporter([&](const std::string& text) {
        std::lock_guard lock(mutex);
        reports.push_back(text);
    });
    // Port 0 lets the system pick a free one, and bind returns the real number. It is called
    // before the serving thread starts so the client knows where to connect.
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.serve(); });

    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    // Each failure is followed by a good request, and /std fails a second time, to show that
    // neither the client's connection nor the route is left unusable.
    for (const char* path : {"/std", "/other", "/std"}) {
        SCOPED_TRACE(path);
        const auto failed = client.Get(path);
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->status, 500);
        EXPECT_EQ(failed->body, "{\"code\": 500}");
        EXPECT_EQ(client.Get("/fine")->body, "ok");
    }
    EXPECT_EQ(client.Get("/missing")->status, 404);
    // stop() makes serve() return; without it the join would wait forever. The reports are read
    // only after the join, when no more can arrive.
    server.stop();
    serving.join();
    std::lock_guard lock(mutex);
    // One report for each thrown exception, in order; neither the good requests nor the 404 adds
    // one.
    EXPECT_EQ(reports, (std::vector<std::string>{"GET /std: bad", "GET /other: unknown failure", "GET /std: bad"}));
}

// Routes match whole paths, their groups one id each; any other pattern is refused when the route is
// added, not misread when a request comes.
TEST(HttpServer, RoutesMatchWholePathsAndCaptureTheirIds) {
    store::HttpServer server{store::HttpLimits{}};
    // Brackets around each captured part make the number and order of the captures visible in the
    // body.
    const auto echo = [](const store::HttpServer::Request& request, httplib::Response& response) {
        std::string parts;
        for (const std::string& part : request.pathParts) parts += "[" + part + "]";
        response.set_content(parts, "text/plain");
    };
    server.route("GET", "/files/([A-Za-z0-9_-]+)", echo);
    server.route("GET", "/files/([A-Za-z0-9_-]+)/comments/([A-Za-z0-9_-]+)", echo);
    server.route("GET", "/x/([A-Za-z0-9_-]+)/raw", echo);
    // The one accepted group is the id group exactly as written above, and it must fill a whole
    // path segment: a second group or plain text right after it is refused, as are other character
    // classes and operators outside a group.
    for (const char* refused : {"/any/(.*)", "/(a|b)c", "/a+", "/x/([A-Za-z0-9_-]+)([A-Za-z0-9_-]+)",
                                "/x/([A-Za-z0-9_-]+)y", "/x/([a-z]+)", "/x/([A-Za-z0-9_-]+).txt"}) {
        EXPECT_THROW(server.route("GET", refused, echo), std::invalid_argument) << refused;
    }
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.serve(); });
    httplib::Client client("127.0.0.1", port);
    // Matching is done on the decoded path: %41b is captured as Ab, while a%2Fb turns into two
    // segments and no longer fits the one-id route. A null second value means that no route may
    // match.
    const std::pair<const char*, const char*> cases[] = {
        {"/files/abc_-9", "[abc_-9]"}, {"/files/a/comments/B", "[a][B]"}, {"/x/%41b/raw", "[Ab]"},
        {"/files/a/b", nullptr},       {"/files/", nullptr},            {"/files/a/comments", nullptr},
        {"/filesx/a", nullptr},        {"/files/a%2Fb", nullptr},       {"/x/a/raw/", nullptr},
    };
    for (const auto& [path, captured] : cases) {
        SCOPED_TRACE(path);
        const auto answer = client.Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, captured ? 200 : 404);
        if (captured) {
            EXPECT_EQ(answer->body, captured);
        }
    }
    server.stop();
    serving.join();
}

}  // namespace orbavel::testing
