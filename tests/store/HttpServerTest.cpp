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
    server.route("GET", "/other", [](const httplib::Request&, httplib::Response&) { throw 42; });
    server.setErrorBody([](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"code\": " + std::to_string(response.status) + "}", "application/json");
    });
    std::mutex mutex;
    std::vector<std::string> reports;
    server.setReporter([&](const std::string& text) {
        std::lock_guard lock(mutex);
        reports.push_back(text);
    });
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.serve(); });

    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    for (const char* path : {"/std", "/other", "/std"}) {
        SCOPED_TRACE(path);
        const auto failed = client.Get(path);
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->status, 500);
        EXPECT_EQ(failed->body, "{\"code\": 500}");
        EXPECT_EQ(client.Get("/fine")->body, "ok");
    }
    EXPECT_EQ(client.Get("/missing")->status, 404);
    server.stop();
    serving.join();
    std::lock_guard lock(mutex);
    EXPECT_EQ(reports, (std::vector<std::string>{"GET /std: bad", "GET /other: unknown failure", "GET /std: bad"}));
}

}  // namespace orbavel::testing
