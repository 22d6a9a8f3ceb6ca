#include "store/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace orbavel::store::Secrets {

namespace {
std::string digestHex(const EVP_MD* type, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, type, nullptr) != 1) {
        throw std::runtime_error("digest failed");
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 15]);
    }
    return out;
}
}  // namespace

std::string randomText(std::size_t length, std::string_view alphabet) {
    // Bytes at or above the largest multiple of the alphabet size are drawn again, so no letter is favoured.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string out;
    unsigned char buffer[64];
    while (out.size() < length) {
        if (RAND_bytes(buffer, sizeof buffer) != 1) throw std::runtime_error("random source failed");
        for (unsigned char byte : buffer) {
            if (byte < limit && out.size() < length) out.push_back(alphabet[byte % alphabet.size()]);
        }
    }
    return out;
}

std::string sha256Hex(std::string_view data) {
    // Fetched once: EVP_sha256() on its own makes OpenSSL look the algorithm up on every digest, and
    // every request digests its access token.
    static const EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return digestHex(fetched ? fetched : EVP_sha256(), data);
}
std::string md5Hex(std::string_view data) {
    return digestHex(EVP_md5(), data);
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace orbavel::store::Secrets
