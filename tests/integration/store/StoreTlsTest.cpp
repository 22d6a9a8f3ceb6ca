// HTTPS with a certificate and key given on the command line.
#include <cstdlib>

#include "integration/store/StoreFixture.h"

namespace orbavel::testing {

class StoreTls : public StoreFixture {};

TEST_F(StoreTls, ServesTheApiOverHttpsWithTheGivenCertificate) {
    const auto cert = tempDir() / "cert.pem";
    const auto key = tempDir() / "key.pem";
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a test certificate";
    settings.tlsCert = cert;
    settings.tlsKey = key;
    startStore();  // fetches a token over HTTPS
    EXPECT_EQ(server->origin().rfind("https://127.0.0.1:", 0), 0u);
    const auto created =
        postJson("/drive/v3/files?alt=json&fields=id", {{"name", "Sx--tls.ssi"}, {"mimeType", "text/plain"}});
    const std::string id = json(created).value("id", "");
    const auto uploaded = client->Patch("/upload/drive/v3/files/" + id + "?uploadType=media&fields=id", bearer(token),
                                        "MASS=1\n", "text/plain");
    EXPECT_EQ(uploaded->status, 200);
    EXPECT_EQ(get("/drive/v3/files/" + id + "?alt=media")->body, "MASS=1\n");

    // A plain-HTTP client gets no answer from the TLS port.
    httplib::Client plain("127.0.0.1", server->port());
    EXPECT_FALSE(plain.Get("/healthz") && plain.Get("/healthz")->status == 200);
}

}  // namespace orbavel::testing
