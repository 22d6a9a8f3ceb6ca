#pragma once
// The process-wide server-certificate decision, wired into OpenSSL: libcurl hands every new TLS
// context to prepareContext(), which adds the extra trusted CA file and replaces OpenSSL's chain
// verification by one that collects every problem (host name included) and asks the rule.
#include <filesystem>
#include <optional>
#include <string>

#include "net/CertificateRule.h"

struct ssl_ctx_st;

namespace orbavel::net {

class TlsVerification {
public:
    TlsVerification() = delete;
    using Rule = bool (*)(const CertificateValidation&, const ChainRebuilder&);

    // Without a rule, OpenSSL's and libcurl's strict checks decide alone.
    static void installRule(Rule rule) { installed = rule; }
    static Rule rule() { return installed; }

    // One peer's context: `host` is the name or address the URL names.
    struct Peer {
        std::string host;
        std::optional<std::filesystem::path> extraCaFile;
    };
    // Returns false (the connection then fails) when the extra CA file cannot be read.
    static bool prepareContext(ssl_ctx_st* context, const Peer& peer);

    // What one OpenSSL verification error means to the rule; nullopt for a host-name mismatch.
    static std::optional<ChainStatus> chainStatusOf(int x509Error);
    static bool isHostMismatch(int x509Error);

    static void reset() { installed = nullptr; }

private:
    static inline Rule installed = nullptr;
};

}  // namespace orbavel::net
