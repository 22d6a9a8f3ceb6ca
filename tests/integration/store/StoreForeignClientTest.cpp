// Requests as a client written for the real API sends them: a form-body token refresh, uploads with
// uploadType=multipart and media on the upload URL, metadata updates, wildcard and nested fields.
#include <regex>

#include "integration/store/StoreFixture.h"

namespace orbavel::testing {

// Acts as a client that knows only the HTTP interface. SetUp starts the store, trades the
// fixture's credentials for an access token at /token and leaves it in token, which later requests
// carry in the Authorization header or, once, as a query parameter. The upload tests then read
// back over HTTP what they wrote, so both the reply and the stored bytes are checked. The order
// matters: credentials and client are used only after startStore.
class StoreForeignClient : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        startStore();
        const auto& c = credentials();
        // The values are encoded because a plain & or = inside a secret would split the form into
        // wrong fields.
        const std::string form = "client_id=" + encoded(c.clientId) + "&client_secret=" + encoded(c.clientSecret) +
                                 "&grant_type=refresh_token&refresh_token=" + encoded(c.refreshToken);
        const auto answer = client->Post("/token", form, "application/x-www-form-urlencoded");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // token.
        ASSERT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Cache-Control"), "no-store");
        token = json(answer)["access_token"];
    }
};

TEST_F(StoreForeignClient, MultipartUploadCreatesAFileWithMetadataAndContent) {
    // The length is given because the bytes contain NULs: built from the pointer alone, the string
    // would stop after 8 of its 14 bytes.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0data", 14);
    // The metadata part comes first and the media part second. The CRLF before the closing
    // delimiter belongs to the delimiter, so the stored content must be the 14 bytes of png and
    // not 16.
    const std::string body =
        "--foo_bar_baz\r\nContent-Type: application/json; charset=UTF-8\r\n\r\n"
        "{\"name\": \"Sx--multi.png\", \"parents\": []}\r\n"
        "--foo_bar_baz\r\nContent-Type: image/png\r\n\r\n" +
        png + "\r\n--foo_bar_baz--";
    const auto created =
        client->Post("/upload/drive/v3/files?uploadType=multipart&fields=" + encoded("id,name,mimeType,size"),
                     bearer(token), body, "multipart/related; boundary=foo_bar_baz");
    ASSERT_EQ(created->status, 200);
    const auto file = json(created);
    EXPECT_EQ(file["name"], "Sx--multi.png");
    EXPECT_EQ(file["mimeType"], "image/png");
    // The size travels as a JSON string, so the expected value is "14" and not the number 14.
    EXPECT_EQ(file["size"], std::to_string(png.size()));
    EXPECT_EQ(get("/drive/v3/files/" + file["id"].get<std::string>() + "?alt=media")->body, png);

    // The body is delimited by --x while the header announces foo_bar_baz, so no part can be
    // found.
    const auto broken = client->Post("/upload/drive/v3/files?uploadType=multipart", bearer(token), "--x\r\n\r\n{}",
                                     "multipart/related; boundary=foo_bar_baz");
    EXPECT_EQ(broken->status, 400);
    const auto resumable =
        client->Post("/upload/drive/v3/files?uploadType=resumable", bearer(token), "", "application/json");
    EXPECT_EQ(resumable->status, 400);
}

TEST_F(StoreForeignClient, MediaUploadThenRenameKeepsTheIdAndTheContent) {
    const auto created = client->Post("/upload/drive/v3/files?uploadType=media", bearer(token), "A=1\n", "text/plain");
    ASSERT_EQ(created->status, 200);
    const auto file = json(created);
    EXPECT_EQ(file["kind"], "drive#file");
    EXPECT_EQ(file["name"], "Untitled");
    const std::string id = file["id"];
    const auto renamed = patchJson("/drive/v3/files/" + id, {{"name", "Sx--renamed.ssi"}});
    // Comparing the whole object also fails on an extra member: without a fields parameter the
    // reply holds just these four. The unchanged mimeType shows that a rename leaves the type
    // alone.
    EXPECT_EQ(
        json(renamed),
        (nlohmann::json{{"kind", "drive#file"}, {"id", id}, {"name", "Sx--renamed.ssi"}, {"mimeType", "text/plain"}}));
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, "A=1\n");
    // Unlike the rename, a media upload replaces the type along with the bytes, under the same id.
    const auto replaced =
        client->Put("/upload/drive/v3/files/" + id + "?uploadType=media", bearer(token), "B=2\n", "text/csv");
    EXPECT_EQ(json(replaced)["mimeType"], "text/csv");
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, "B=2\n");
}

TEST_F(StoreForeignClient, WildcardsAndDefaultsShapeListingsAsTheRealApiDoes) {
    const auto listing = json(get("/drive/v3/files"));
    EXPECT_EQ(listing["kind"], "drive#fileList");
    EXPECT_EQ(listing["incompleteSearch"], false);
    // A new store already holds one file, the likes file. The check is fatal because the lines
    // below index element 0.
    ASSERT_EQ(listing["files"].size(), 1u);
    EXPECT_EQ(listing["files"][0].size(), 4u);  // kind, id, name, mimeType
    EXPECT_FALSE(listing.contains("nextPageToken"));

    const auto everything = json(get("/drive/v3/files?fields=" + encoded("files(*)")));
    for (const char* member :
         {"id", "name", "mimeType", "size", "md5Checksum", "createdTime", "modifiedTime", "trashed"}) {
        EXPECT_TRUE(everything["files"][0].contains(member)) << member;
    }
    const std::string created = everything["files"][0]["createdTime"];
    EXPECT_TRUE(std::regex_match(created, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << created;
    // The access_token parameter works in place of the header.
    EXPECT_EQ(client->Get("/drive/v3/files?access_token=" + token)->status, 200);
}

TEST_F(StoreForeignClient, GarbageRequestsGetErrorsAndTheStoreKeepsServing) {
    // Where a body is malformed its Content-Length is still exact, such as 12 for the cut-off
    // JSON, so the store has the whole body and must judge it instead of waiting for more.
    const std::string requests[] = {
        "GARBAGE\r\n\r\n",
        "GET /drive/v3/files HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n",
        "GET /drive/v3/files/%00%ff/comments HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n",
        "POST /upload/drive/v3/files?uploadType=multipart HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
            "\r\nContent-Type: multipart/related; boundary=\r\nContent-Length: 3\r\n\r\n--\r",
        "GET /drive/v3/files?q=%27%27%27&fields=%28%28%28 HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
            "\r\n\r\n",
        "PATCH /drive/v3/files/x/comments/y?fields=id HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token +
            "\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n{\"content\":[",
        std::string("GET /healthz HTTP/1.1\r\nHost: x\r\nX: ") + std::string(100000, 'a') + "\r\n\r\n",
    };
    for (const std::string& request : requests) {
        SCOPED_TRACE(request.substr(0, 60));
        const std::string answer = sendRaw(request);
        const int status = statusOf(answer);
        // A status of 0 passes beside the 4xx range, but a success or a 5xx does not.
        EXPECT_TRUE(status == 0 || (status >= 400 && status < 500)) << answer.substr(0, 200);
    }
    EXPECT_EQ(client->Get("/healthz")->status, 200);
    EXPECT_EQ(get("/drive/v3/files")->status, 200);
}

}  // namespace orbavel::testing
