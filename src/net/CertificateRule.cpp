#include "net/CertificateRule.h"

namespace orbavel::net {

bool MyRemoteCertificateValidationCallback(const CertificateValidation& outcome, const ChainRebuilder& rebuild) {
    if (!outcome.hasPolicyErrors()) return true;
    if (!outcome.certificatePresented || !outcome.hostMatches) return false;
    bool accepted = true;
    std::vector<ChainStatus> statuses = outcome.chainStatuses;
    // The statuses are read afresh after each rebuild, so the walk follows the latest chain.
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] == ChainStatus::RevocationStatusUnknown) continue;
        ChainRebuild rebuilt = rebuild(REBUILD_POLICY);
        if (!rebuilt.built) accepted = false;
        statuses = std::move(rebuilt.chainStatuses);
    }
    return accepted;
}

}  // namespace orbavel::net
