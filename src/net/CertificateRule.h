#pragma once
// The server-certificate rule of the online store client, as a pure decision over what TLS
// validation found. The OpenSSL wiring (TlsVerification.h) turns a handshake into this outcome.
#include <chrono>
#include <functional>
#include <vector>

namespace orbavel::net {

// One problem of the certificate chain, in the order validation met them.
enum class ChainStatus {
    RevocationStatusUnknown,  // no CRL or OCSP answer could be had: undetermined, not revoked
    Revoked,
    UntrustedRoot,
    PartialChain,      // no path to any trust anchor
    NotTimeValid,
    NotSignatureValid,
    InvalidExtension,  // purpose, basic constraints, name constraints
    Other,
};

struct CertificateValidation {
    bool certificatePresented = true;
    bool hostMatches = true;
    std::vector<ChainStatus> chainStatuses;  // empty: the chain is sound
    bool hasPolicyErrors() const { return !certificatePresented || !hostMatches || !chainStatuses.empty(); }
};

// How a chain is built again when one of its problems is not a mere unknown revocation status.
struct ChainPolicy {
    bool revocationForEntireChain = true;  // end certificate, intermediates and root
    bool revocationOnline = true;
    std::chrono::seconds urlRetrievalTimeout{60};
    bool ignoreNoVerificationErrors = true;
};
inline constexpr ChainPolicy REBUILD_POLICY{};

struct ChainRebuild {
    bool built = false;
    std::vector<ChainStatus> chainStatuses;  // what the rebuilt chain reports
};
using ChainRebuilder = std::function<ChainRebuild(const ChainPolicy&)>;

// Accepts a sound certificate; rejects a missing one or one for another host; with chain problems
// only, rebuilds the chain for every problem that is not an unknown revocation status and rejects
// when a rebuild fails. A chain whose only problem is unknown revocation status is accepted.
bool MyRemoteCertificateValidationCallback(const CertificateValidation& outcome, const ChainRebuilder& rebuild);

}  // namespace orbavel::net
