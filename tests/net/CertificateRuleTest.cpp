#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>

#include "net/CertificateRule.h"
#include "net/TlsVerification.h"

namespace orbavel::net {
namespace {

using S = ChainStatus;

TEST(CertificateRule, DecisionTable) {
    struct Row {
        const char* what;
        CertificateValidation outcome;
        std::vector<ChainRebuild> rebuilds;  // what each rebuild reports, in order
        bool accepted;
        int rebuildsMade;
    };
    const Row rows[] = {
        {"no errors", {}, {}, true, 0},
        {"no certificate", {false, true, {}}, {}, false, 0},
        {"host mismatch, chain sound", {true, false, {}}, {}, false, 0},
        {"host mismatch with chain errors", {true, false, {S::UntrustedRoot}}, {}, false, 0},
        {"only revocation unknown", {true, true, {S::RevocationStatusUnknown, S::RevocationStatusUnknown}}, {}, true, 0},
        {"untrusted root, rebuild fails", {true, true, {S::UntrustedRoot}}, {{false, {S::UntrustedRoot}}}, false, 1},
        {"expired, rebuild succeeds", {true, true, {S::NotTimeValid}}, {{true, {}}}, true, 1},
        {"rebuild leaves only revocation unknown",
         {true, true, {S::PartialChain, S::RevocationStatusUnknown}},
         {{true, {S::RevocationStatusUnknown, S::RevocationStatusUnknown}}},
         true, 1},
        {"statuses read afresh after a rebuild",
         {true, true, {S::RevocationStatusUnknown, S::Revoked}},
         {{true, {S::RevocationStatusUnknown, S::Revoked, S::NotSignatureValid}}, {false, {S::NotSignatureValid}}},
         false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        int made = 0;
        const bool accepted = MyRemoteCertificateValidationCallback(row.outcome, [&](const ChainPolicy& policy) {
            EXPECT_TRUE(policy.revocationForEntireChain && policy.revocationOnline);
            EXPECT_EQ(policy.urlRetrievalTimeout, std::chrono::minutes(1));
            return made < static_cast<int>(row.rebuilds.size()) ? row.rebuilds[made++] : ChainRebuild{false, {}};
        });
        EXPECT_EQ(accepted, row.accepted);
        EXPECT_EQ(made, row.rebuildsMade);
    }
}

TEST(CertificateRule, OpenSslErrorsMapToTheRulesStatuses) {
    struct Row { int error; std::optional<ChainStatus> status; };
    const Row rows[] = {
        {X509_V_ERR_UNABLE_TO_GET_CRL, S::RevocationStatusUnknown},
        {X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER, S::RevocationStatusUnknown},
        {X509_V_ERR_CRL_HAS_EXPIRED, S::RevocationStatusUnknown},
        {X509_V_ERR_CERT_REVOKED, S::Revoked},
        {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, S::UntrustedRoot},
        {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, S::UntrustedRoot},
        {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, S::PartialChain},
        {X509_V_ERR_CERT_HAS_EXPIRED, S::NotTimeValid},
        {X509_V_ERR_CERT_SIGNATURE_FAILURE, S::NotSignatureValid},
        {X509_V_ERR_INVALID_CA, S::InvalidExtension},
        {X509_V_ERR_HOSTNAME_MISMATCH, std::nullopt},
        {X509_V_ERR_IP_ADDRESS_MISMATCH, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(X509_verify_cert_error_string(row.error));
        EXPECT_EQ(TlsVerification::chainStatusOf(row.error), row.status);
        EXPECT_EQ(TlsVerification::isHostMismatch(row.error), !row.status.has_value());
    }
}

}  // namespace
}  // namespace orbavel::net
