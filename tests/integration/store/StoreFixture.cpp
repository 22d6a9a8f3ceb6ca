/*
 * Starts a store inside the test process and talks to it over loopback, through an httplib client
 * for ordinary calls and through a plain socket for requests that must go out byte for byte. SetUp
 * only prepares the settings; startStore then creates the server, the client and the token, in
 * that order, since each needs the one before. The request helpers share that client and token, so
 * they work only after startStore. uploadFile combines them into lookup, create and content
 * upload, and the raw path runs from patchMedia through sendRaw to RawConnection.
 */
#include "integration/store/StoreFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace orbavel::testing {

// The store is not started here, which leaves a test room to change the settings first.
void StoreFixture::SetUp() {
    OrbavelTest::SetUp();
    settings.dataDir = tempDir() / "store";
    std::filesystem::create_directories(settings.dataDir);
    settings.accessLog = tempDir() / "access.log";
}

void StoreFixture::TearDown() {
    // The client goes first so that its connection is closed before the server stops. Resetting an
    // empty pointer does nothing, so this also suits a test that started no store.
    client.reset();
    server.reset();
    OrbavelTest::TearDown();
}

void StoreFixture::startStore() {
    server = std::make_unique<store::StoreServer>(settings);
    // The port is known only once the server has started, so the client is built after this.
    const int port = server->start();
    if (settings.tlsCert) {
        // The store's own certificate is the only trusted root, so the name check is real.
        client = std::make_unique<httplib::Client>("https://127.0.0.1:" + std::to_string(port));
        client->set_ca_cert_path(settings.tlsCert->c_str());
        client->enable_server_certificate_verification(true);
    } else {
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    prepareClient(*client);
    // This comes last because it sends a request through the client with the credentials of the
    // running server.
    token = accessToken();
}

void StoreFixture::prepareClient(httplib::Client& own) {
    own.set_tcp_nodelay(true);
    // The library's 5 s default is short for a machine running the whole suite in parallel.
    own.set_read_timeout(30);
}

void StoreFixture::restartStore() {
    client.reset();
    // The old server must be gone before startStore, whose assignment builds the new one before
    // releasing the old; otherwise two stores would share one data directory. The settings stay
    // the same, so the new store opens the existing data, and the client and token are renewed.
    server.reset();
    startStore();
}

httplib::Result StoreFixture::requestToken(const std::string& clientId, const std::string& secret,
                                           const std::string& refresh) {
    // The values go into the query string as they are, so a caller must pass text that needs no
    // URL encoding.
    const std::string target = "/oauth2/v4/token?client_id=" + clientId + "&client_secret=" + secret +
                               "&refresh_token=" + refresh + "&grant_type=refresh_token";
    return client->Post(target, "", "application/x-www-form-urlencoded");
}

std::string StoreFixture::accessToken() {
    const auto& c = credentials();
    auto result = requestToken(c.clientId, c.clientSecret, c.refreshToken);
    // A failure is recorded but does not stop the test; the caller then gets an empty token if the
    // answer has none.
    EXPECT_TRUE(result && result->status == 200);
    return result ? json(result).value("access_token", "") : "";
}

httplib::Result StoreFixture::get(const std::string& target) {
    return client->Get(target, bearer(token));
}

httplib::Result StoreFixture::postJson(const std::string& target, const nlohmann::json& body) {
    return client->Post(target, bearer(token), body.dump(), "application/json");
}

httplib::Result StoreFixture::patchJson(const std::string& target, const nlohmann::json& body) {
    return client->Patch(target, bearer(token), body.dump(), "application/json");
}

httplib::Result StoreFixture::patchMedia(const std::string& target, const std::string& bytes) {
    // The game's media upload sets no content type; httplib's client would add one, so the request
    // goes out raw and the answer is read back into a Result.
    const std::string raw =
        sendRaw("PATCH " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                "\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\nConnection: close\r\n\r\n" + bytes);
    auto response = std::make_unique<httplib::Response>();
    response->status = statusOf(raw);
    const std::size_t bodyStart = raw.find("\r\n\r\n");
    if (bodyStart != std::string::npos) response->body = raw.substr(bodyStart + 4);
    // The Result holds a Response even when nothing came back, so callers can read a status of 0.
    // Only status and body are filled in; the answer's headers are not copied.
    const httplib::Error error = response->status ? httplib::Error::Success : httplib::Error::Read;
    return httplib::Result(std::move(response), error);
}

namespace {
// An answer is complete when the bytes after the blank line reach its Content-Length. With the
// blank line at offset 40 and a length of 5, that is at 40 + 4 + 5 = 49 bytes. Without that header
// this stays false, and receive reads until close or timeout.
bool isCompleteAnswer(const std::string& answer) {
    const std::size_t headerEnd = answer.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return false;
    std::string headers = answer.substr(0, headerEnd);
    // Header names ignore case, hence the lowering. The cast matters because tolower is undefined
    // for negative char values.
    for (char& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t length = headers.find("\r\ncontent-length:");
    if (length == std::string::npos) return false;
    // The searched text is 17 characters long, counting the line break and the colon. stoul skips
    // the space after it and stops at the end of the line.
    return answer.size() - headerEnd - 4 >= std::stoul(headers.substr(length + 17));
}
}  // namespace

RawConnection::RawConnection(int port) : socket(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    // A failed connection is marked as closed, so receive returns an empty answer at once.
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) closed = true;
}

RawConnection::~RawConnection() {
    ::close(socket);
}

bool RawConnection::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to
        // a closed connection into an error return; the default SIGPIPE would end the test
        // process.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string RawConnection::receive(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string answer;
    char buffer[65536];
    while (!closed && !isCompleteAnswer(answer)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The time limit covers the whole answer, not each read. Less than a millisecond left
        // rounds down to zero and ends the wait.
        if (left.count() <= 0) break;
        pollfd ready{socket, POLLIN, 0};
        // A timeout or an interrupted wait goes back to the top, where the deadline is checked
        // again.
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        // Zero means the store closed its side and a negative value an error. Either way, what has
        // arrived so far is returned.
        if (n <= 0) {
            closed = true;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    return answer;
}

std::string StoreFixture::sendRaw(const std::string& request) {
    RawConnection connection(server->port());
    // The result is ignored because the store may answer and close before it has read the whole
    // request, and that answer is still wanted.
    connection.send(request);
    // Read until the answer is complete by its Content-Length: the store may keep the connection.
    return connection.receive(15);
}

int StoreFixture::statusOf(const std::string& rawResponse) {
    // "HTTP/1.1 " takes nine characters, so the code sits at offsets 9 to 11 and twelve characters
    // are the least that can hold it.
    if (!rawResponse.starts_with("HTTP/1.1 ") || rawResponse.size() < 12) return 0;
    return std::stoi(rawResponse.substr(9, 3));
}

std::string StoreFixture::uploadFile(const std::string& name, const std::string& mimeType, const std::string& bytes) {
    const auto found = get("/drive/v3/files?pageSize=1&q=" + encoded("name='" + escapedForQuery(name) + "'") +
                           "&fields=" + encoded("incompleteSearch,nextPageToken,files(id,name)"));
    EXPECT_EQ(found->status, 200);
    std::string id;
    if (!json(found)["files"].empty()) {
        id = json(found)["files"][0]["id"];
    } else {
        // The game writes this body by hand: members in this order, one space after colons and commas.
        const std::string body = "{\"name\": " + nlohmann::json(name).dump() + ", \"mimeType\": \"" + mimeType + "\"}";
        const auto created =
            client->Post("/drive/v3/files?alt=json&fields=id", bearer(token), body, "application/json");
        EXPECT_EQ(created->status, 200);
        id = json(created).value("id", "");
    }
    // Both paths end here, so a new file also gets its content in a second request.
    const auto uploaded = patchMedia("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", bytes);
    EXPECT_EQ(uploaded->status, 200);
    return id;
}

std::string StoreFixture::createComment(const std::string& fileId, const std::string& content) {
    const auto created =
        postJson("/drive/v3/files/" + fileId + "/comments?fields=" + encoded("id,content"), {{"content", content}});
    EXPECT_EQ(created->status, 200);
    return json(created).value("id", "");
}

nlohmann::json StoreFixture::json(const httplib::Result& result) {
    if (!result) return nlohmann::json();
    // The last argument turns off exceptions: a body that is not JSON gives a discarded value, and
    // no answer at all gives null.
    return nlohmann::json::parse(result->body, nullptr, false);
}

std::string StoreFixture::escapedForQuery(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // The backslash itself is escaped too; otherwise one at the end of a name would swallow
        // the closing quote of the query.
        if (c == '\\' || c == '\'') escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

std::string StoreFixture::encoded(const std::string& text) {
    return httplib::detail::encode_query_param(text);
}

}  // namespace orbavel::testing
