/*
 * Lets an installed rule decide whether a server's certificate is accepted during the TLS
 * handshake. prepareContext hooks verifyWithRule into a context; that runs OpenSSL's chain walk
 * with a callback that notes errors instead of stopping, translates the codes to ChainStatus
 * values and passes the outcome to the rule. The rule may ask for a second walk with revocation
 * checks, which uses the same collector. Without a rule the hook is not set and the context keeps
 * its own verification.
 */
#include "net/TlsVerification.h"

#include <arpa/inet.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>
#include <vector>

#include "engine/Holders.h"

namespace orbavel::net {

namespace {

const bool registered = Holders::add(&TlsVerification::reset);

// Verification runs synchronously inside one call on one thread: the collector of that call.
thread_local std::vector<int>* collectedErrors = nullptr;

int collectAndGoOn(int ok, X509_STORE_CTX* context) {
    // OpenSSL also calls back with ok set to 1 for steps that passed, so just the failed ones are
    // recorded.
    if (!ok && collectedErrors) collectedErrors->push_back(X509_STORE_CTX_get_error(context));
    return 1;  // keep walking, so every problem of the chain is seen
}

// Returns the error codes in the order the walk met them; empty means the chain passed. A code can
// occur more than once, for instance when two certificates have expired.
std::vector<int> verifyCollecting(X509_STORE_CTX* context) {
    std::vector<int> errors;
    // Points at a local vector, so it is cleared again before returning. The rebuild a rule asks
    // for starts after the first walk has returned, so the two walks never compete for this
    // pointer.
    collectedErrors = &errors;
    X509_STORE_CTX_set_verify_cb(context, collectAndGoOn);
    // A walk can fail without reporting through the callback. Its error is taken from the context
    // then, since an empty list would read as success.
    if (X509_verify_cert(context) <= 0 && errors.empty()) errors.push_back(X509_STORE_CTX_get_error(context));
    collectedErrors = nullptr;
    return errors;
}

bool isIpAddress(const std::string& host) {
    unsigned char buffer[16];
    // Sixteen bytes hold an IPv6 address, the larger of the two forms.
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// Host mismatches have no chain status and drop out here; they reach the rule through hostMatches.
// A mismatch plus an expired certificate gives just NotTimeValid.
std::vector<ChainStatus> chainStatusesOf(const std::vector<int>& errors) {
    std::vector<ChainStatus> statuses;
    for (int error : errors) {
        if (auto status = TlsVerification::chainStatusOf(error)) statuses.push_back(*status);
    }
    return statuses;
}

// The chain built again with revocation checked for every certificate. OpenSSL fetches no CRLs
// itself, so a chain without CRLs in the trust store reports "unable to get CRL" here.
ChainRebuild rebuildChain(X509_STORE_CTX* original) {
    using Context = std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)>;
    // A separate context, because the handshake still needs the original and its result. The store
    // and certificates are borrowed from the original, which must outlive this call.
    Context context(X509_STORE_CTX_new(), &X509_STORE_CTX_free);
    if (!context || X509_STORE_CTX_init(context.get(), X509_STORE_CTX_get0_store(original),
                                        X509_STORE_CTX_get0_cert(original),
                                        X509_STORE_CTX_get0_untrusted(original)) != 1) {
        // A rebuild that cannot start counts as a failed one, never as a chain without problems.
        return {false, {ChainStatus::Other}};
    }
    // CRL_CHECK alone covers just the server's own certificate; CRL_CHECK_ALL extends it to the
    // rest of the chain and has no effect without it.
    X509_STORE_CTX_set_flags(context.get(), X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL);
    const std::vector<int> errors = verifyCollecting(context.get());
    return {errors.empty(), chainStatusesOf(errors)};
}

// Stands in for X509_verify_cert in the handshake: 1 accepts the peer, 0 refuses it. The argument
// is the host pointer that prepareContext registered.
int verifyWithRule(X509_STORE_CTX* context, void* argument) {
    const auto* host = static_cast<const std::string*>(argument);
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context);
    if (isIpAddress(*host)) {
        X509_VERIFY_PARAM_set1_ip_asc(parameters, host->c_str());
    } else {
        X509_VERIFY_PARAM_set1_host(parameters, host->c_str(), host->size());
    }
    CertificateValidation outcome;
    std::vector<int> errors;
    if (X509_STORE_CTX_get0_cert(context) == nullptr) {
        outcome.certificatePresented = false;
    } else {
        errors = verifyCollecting(context);
        for (int error : errors) {
            if (TlsVerification::isHostMismatch(error)) outcome.hostMatches = false;
        }
        outcome.chainStatuses = chainStatusesOf(errors);
    }
    // The rebuild runs just when the rule calls for it, and the same way whatever policy it
    // passes. The lambda holds the handshake's context, so the rule must not keep it beyond this
    // call.
    const bool accepted = TlsVerification::rule()(outcome, [context](const ChainPolicy&) { return rebuildChain(context); });
    if (accepted) {
        X509_STORE_CTX_set_error(context, X509_V_OK);  // libcurl reads the result after the handshake
        return 1;
    }
    // Reports the first problem found. The list is empty when no certificate was presented or the
    // rule refused a chain without errors, and a general code is needed then.
    X509_STORE_CTX_set_error(context, errors.empty() ? X509_V_ERR_APPLICATION_VERIFICATION : errors.front());
    return 0;
}

}  // namespace

bool TlsVerification::prepareContext(ssl_ctx_st* context, const Peer& peer) {
    if (peer.extraCaFile) {
        // Added beside the system's trust store, which libcurl has loaded already.
        if (X509_STORE_load_file(SSL_CTX_get_cert_store(context), peer.extraCaFile->c_str()) != 1) return false;
    }
    if (installed) {
        // The host string lives in the transfer that owns this context, for as long as the handshake.
        SSL_CTX_set_cert_verify_callback(context, verifyWithRule, const_cast<std::string*>(&peer.host));
    }
    return true;
}

bool TlsVerification::isHostMismatch(int x509Error) {
    return x509Error == X509_V_ERR_HOSTNAME_MISMATCH || x509Error == X509_V_ERR_IP_ADDRESS_MISMATCH;
}

// Several OpenSSL codes share one status. A self-signed certificate that is not trusted is
// UntrustedRoot, while a missing issuer, where the chain breaks off before a root, is
// PartialChain.
std::optional<ChainStatus> TlsVerification::chainStatusOf(int x509Error) {
    switch (x509Error) {
        case X509_V_ERR_HOSTNAME_MISMATCH:
        case X509_V_ERR_IP_ADDRESS_MISMATCH:
            return std::nullopt;
        case X509_V_ERR_UNABLE_TO_GET_CRL:
        case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
        case X509_V_ERR_CRL_HAS_EXPIRED:
        case X509_V_ERR_CRL_NOT_YET_VALID:
        case X509_V_ERR_OCSP_CERT_UNKNOWN:
            return ChainStatus::RevocationStatusUnknown;
        case X509_V_ERR_CERT_REVOKED:
            return ChainStatus::Revoked;
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        case X509_V_ERR_CERT_UNTRUSTED:
            return ChainStatus::UntrustedRoot;
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            return ChainStatus::PartialChain;
        case X509_V_ERR_CERT_NOT_YET_VALID:
        case X509_V_ERR_CERT_HAS_EXPIRED:
            return ChainStatus::NotTimeValid;
        case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        case X509_V_ERR_CRL_SIGNATURE_FAILURE:
        case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
            return ChainStatus::NotSignatureValid;
        case X509_V_ERR_INVALID_PURPOSE:
        case X509_V_ERR_INVALID_CA:
        case X509_V_ERR_PATH_LENGTH_EXCEEDED:
        case X509_V_ERR_INVALID_EXTENSION:
        case X509_V_ERR_PERMITTED_VIOLATION:
        case X509_V_ERR_EXCLUDED_VIOLATION:
            return ChainStatus::InvalidExtension;
        // A code not listed above still yields a status, so the rule sees that something was
        // wrong.
        default:
            return ChainStatus::Other;
    }
}

}  // namespace orbavel::net
