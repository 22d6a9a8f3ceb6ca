#pragma once
// Randomness and digests for credentials, ids and tokens (OpenSSL's generator, never std::rand).
#include <string>
#include <string_view>

namespace orbavel::store::Secrets {

inline constexpr std::string_view DIGITS = "0123456789";
inline constexpr std::string_view LOWER_ALNUM = "abcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::string_view ALNUM = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
inline constexpr std::string_view ALNUM_HYPHEN = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-";
inline constexpr std::string_view URL_SAFE = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string randomText(std::size_t length, std::string_view alphabet);  // uniform over the alphabet
std::string sha256Hex(std::string_view data);
std::string md5Hex(std::string_view data);
bool equalInConstantTime(std::string_view a, std::string_view b);  // for secrets: no early exit

}  // namespace orbavel::store::Secrets
