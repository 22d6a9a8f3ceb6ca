// HTTPS to a store whose certificate comes from a private CA: the client trusts that CA only when
// configured to, checks the host name, and leaves the decision to the certificate rule.
#include <cstdlib>

#include "common/TextFile.h"
#include "integration/online/OnlineStoreFixture.h"
#include "net/TlsVerification.h"

namespace orbavel::testing {

class OnlineTls : public OnlineStoreFixture {
protected:
    // The order matters: the flag must be cleared before the base SetUp() would start the store,
    // and the certificate paths must be in settings before startStore() creates the server from
    // them.
    void SetUp() override {
        startsStoreInSetUp = false;
        OnlineStoreFixture::SetUp();
        makePrivateCa();
        settings.tlsCert = tempDir() / "cert.pem";
        settings.tlsKey = tempDir() / "key.pem";
        startStore();
        OnlineSaveManager::installCertificateRule();  // as the systems screens' init() does
    }

    // Makes a self-signed root, then a key and a request for the server, and signs that request
    // with the root. The server gets cert.pem and key.pem; ca.pem is what a trusting client is
    // given. The commands are joined with &&, so a failure in one of them gives a non-zero status.
    void makePrivateCa() {
        const std::string dir = tempDir().string();
        // The certificate is valid for this name only, which is why "other.test" fails the host
        // check.
        TextFile::replaceWithContent(tempDir() / "server.ext", "subjectAltName=DNS:store.test\n");
        const std::string make =
            "cd '" + dir + "' && "
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj '/CN=Test Root' "
            "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign "
            "-keyout ca.key -out ca.pem 2>/dev/null && "
            "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=store.test "
            "-keyout key.pem -out server.csr 2>/dev/null && "
            "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 1 "
            "-extfile server.ext -out cert.pem 2>/dev/null";
        // What openssl prints is thrown away, so this message is the only hint when it fails or is
        // not installed.
        ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make the test CA";
    }

    // The client reaches the store as https://HOST:PORT, HOST resolving to loopback.
    void reachAs(const std::string& host, bool trustPrivateCa) {
        const std::string port = std::to_string(server->port());
        resolve = {host + ":" + port + ":127.0.0.1"};
        storeConfig.API_HOST = storeConfig.CONTENT_HOST = "https://" + host + ":" + port;
        // Without the file the client has no reason to trust the private root.
        storeConfig.CA_FILE = trustPrivateCa ? std::optional(tempDir() / "ca.pem") : std::nullopt;
        // Comes last, because the HTTP client receives the CA file and the resolve entries when it
        // is constructed.
        restartClient();
    }

    // A failed fetch does not throw here, so success is read from the token. Fetching it needs a
    // complete TLS connection, which makes it a short test of the certificate check.
    bool tokenFetched() {
        await(OnlineSaveManager::initAuthToken());
        return OnlineSaveManager::AUTH_TOKEN.has_value();
    }
};

TEST_F(OnlineTls, TheRightHostWithTheTrustedPrivateCaIsAccepted) {
    reachAs("store.test", true);
    EXPECT_TRUE(tokenFetched()) << OnlineSaveManager::lastFailure;
    EXPECT_EQ(await(OnlineSaveManager::searchOnlineSystemsRandomly())->size(), 0u);
    EXPECT_EQ(OnlineSaveManager::failuresHandled, 0);
}

TEST_F(OnlineTls, AnotherHostOrAnUntrustedRootIsRejected) {
    struct Row { const char* host; bool trusted; };
    // Each row breaks one condition and keeps the other: a wrong host with a trusted root, then
    // the right host with an unknown root.
    for (const Row& row : {Row{"other.test", true}, Row{"store.test", false}}) {
        SCOPED_TRACE(std::string(row.host) + (row.trusted ? " with the CA" : " without the CA"));
        reachAs(row.host, row.trusted);
        EXPECT_FALSE(tokenFetched());
        // Ties the failure to TLS; a refused connection would leave the token empty as well.
        EXPECT_NE(OnlineSaveManager::lastFailure.find("SSL"), std::string::npos) << OnlineSaveManager::lastFailure;
    }
}

// These two rules ignore what was found, so the outcome of a connection shows whether the rule was
// obeyed.
bool acceptEverything(const net::CertificateValidation&, const net::ChainRebuilder&) { return true; }
bool rejectEverything(const net::CertificateValidation&, const net::ChainRebuilder&) { return false; }

TEST_F(OnlineTls, TheInstalledRuleDecidesEachChain) {
    // Installed before reachAs() restarts the client, so the rule has to outlast that reset.
    net::TlsVerification::installRule(&acceptEverything);
    reachAs("store.test", false);
    EXPECT_TRUE(tokenFetched()) << "an untrusted root let through by the rule";

    net::TlsVerification::installRule(&rejectEverything);
    // Drops the token of the accepted connection, so that it cannot be taken for a success of the
    // next one.
    OnlineSaveManager::AUTH_TOKEN.reset();
    reachAs("store.test", true);
    EXPECT_FALSE(tokenFetched()) << "a sound chain turned away by the rule";
}

// The rule is a plain function with no object to record into, so its findings go to these two
// vectors. The test empties them before each row.
std::vector<net::CertificateValidation> seen;
std::vector<net::ChainRebuild> rebuilt;
// Records the outcome, rebuilds the chain only if it has problems, and leaves the decision to the
// client's own callback, so recording does not change what is accepted.
bool recordAndDecide(const net::CertificateValidation& outcome, const net::ChainRebuilder& rebuild) {
    seen.push_back(outcome);
    if (!outcome.chainStatuses.empty()) rebuilt.push_back(rebuild(net::REBUILD_POLICY));
    return net::MyRemoteCertificateValidationCallback(outcome, rebuild);
}

TEST_F(OnlineTls, TheRuleSeesWhatOpenSslFound) {
    net::TlsVerification::installRule(&recordAndDecide);
    struct Row { const char* host; bool trusted; bool hostMatches; bool chainSound; };
    // The host and the chain are judged apart: "other.test" has a sound chain but the wrong name,
    // and the last row has the right name on a chain with an unknown root.
    for (const Row& row : {Row{"store.test", true, true, true}, Row{"other.test", true, false, true},
                           Row{"store.test", false, true, false}}) {
        SCOPED_TRACE(std::string(row.host) + (row.trusted ? " with the CA" : " without the CA"));
        seen.clear();
        rebuilt.clear();
        reachAs(row.host, row.trusted);
        // Only the first row meets both conditions and gets a token.
        EXPECT_EQ(tokenFetched(), row.hostMatches && row.chainSound);
        // One token fetch asks the rule once, also when the connection is rejected.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].certificatePresented);
        EXPECT_EQ(seen[0].hostMatches, row.hostMatches);
        EXPECT_EQ(seen[0].chainStatuses.empty(), row.chainSound);
        if (!row.chainSound) {
            // The private root is unknown without the CA file; built again with revocation checked
            // for the whole chain it still fails, so the rule rejects.
            ASSERT_EQ(rebuilt.size(), 1u);
            EXPECT_FALSE(rebuilt[0].built);
            EXPECT_FALSE(rebuilt[0].chainStatuses.empty());
        }
    }
}

}  // namespace orbavel::testing
