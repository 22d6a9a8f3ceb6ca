#include <gtest/gtest.h>

#include "net/HttpRequest.h"

namespace orbavel::net {
namespace {

TEST(HttpRequest, UrlsForTheLogLoseQueryFragmentAndUserInformation) {
    struct Row { const char* url; const char* logged; };
    const Row rows[] = {
        {"https://store.example/oauth2/v4/token?client_secret=s&refresh_token=r", "https://store.example/oauth2/v4/token"},
        {"http://127.0.0.1:8080/drive/v3/files?q=name%3D%27x%27", "http://127.0.0.1:8080/drive/v3/files"},
        {"https://user:password@store.example/a#frag", "https://store.example/a"},
        {"https://store.example", "https://store.example"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(urlForLog(row.url), row.logged);
    }
}

TEST(HttpRequest, HeadersAreFoundWithoutCase) {
    HttpResponse response;
    response.headers = {{"Content-Type", "text/plain"}, {"ETag", "\"7\""}};
    EXPECT_EQ(response.header("etag"), "\"7\"");
    EXPECT_EQ(response.header("If-Match"), "");
}

}  // namespace
}  // namespace orbavel::net
