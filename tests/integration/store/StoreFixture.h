#pragma once
// A real store on 127.0.0.1 with a fresh database, and a raw HTTP client that sends requests shaped
// as the game's store client sends them (query-string token request, bearer header, media bodies).
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "store/StoreServer.h"
#include "support/OrbavelTest.h"

namespace orbavel::testing {

// A connection a test drives byte by byte: slow peers, held connections, requests no client would send.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    bool send(const std::string& bytes);
    // Reads until a whole answer (by its Content-Length) is in, the store closes, or `seconds` pass.
    std::string receive(double seconds);
    bool closedByStore() const { return closed; }

private:
    int socket;
    bool closed = false;
};

class StoreFixture : public OrbavelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings for the store started by startStore(); tests change them before starting.
    store::StoreSettings settings;
    void startStore();
    void restartStore();

    std::unique_ptr<store::StoreServer> server;
    std::unique_ptr<httplib::Client> client;
    // Every client of a test, the fixture's and those a test makes for itself, waits as long.
    static void prepareClient(httplib::Client& own);
    const store::Credentials& credentials() const { return server->credentials(); }

    // The game's token request: parameters in the query string, empty form-typed body.
    httplib::Result requestToken(const std::string& clientId, const std::string& secret, const std::string& refresh);
    std::string accessToken();  // a fresh valid token, or a test failure

    httplib::Headers bearer(const std::string& token) const { return {{"Authorization", "Bearer " + token}}; }
    // Authorised calls with the fixture's token.
    httplib::Result get(const std::string& target);
    httplib::Result postJson(const std::string& target, const nlohmann::json& body);
    httplib::Result patchJson(const std::string& target, const nlohmann::json& body);
    httplib::Result patchMedia(const std::string& target, const std::string& bytes);

    // The game's upload of one file: exact-name lookup, create when missing, then the media PATCH.
    std::string uploadFile(const std::string& name, const std::string& mimeType, const std::string& bytes);
    std::string createComment(const std::string& fileId, const std::string& content);

    // Sends `request` byte for byte on a new connection and returns what came back (empty when the
    // store closed the connection without an answer). For requests httplib's client would reshape.
    std::string sendRaw(const std::string& request);
    static int statusOf(const std::string& rawResponse);  // 0 when there is no status line

    static nlohmann::json json(const httplib::Result& result);
    // A name placed between quotes of a query, as the game writes it: \ and ' get a backslash.
    static std::string escapedForQuery(const std::string& text);
    static std::string encoded(const std::string& text);  // URL-encoded, as the game encodes q and fields

    std::string token;
};

}  // namespace orbavel::testing
