#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lt::server {

// Everything random or secret goes through libsodium; sodiumReady() must have succeeded first.
namespace secrets {

bool sodiumReady();
// Six decimal digits, uniformly drawn.
std::string randomSmsCode();
// 32 random bytes as 64 lower-case hex digits.
std::string randomToken();
// Tokens are stored only as this digest, so a copied database holds no usable token.
std::string tokenDigest(std::string_view token);
// A fresh random key for smsCodeDigest().
std::string randomKey();
// Keyed BLAKE2b of what a code was sent for (number, purpose) and the code: six digits alone are
// quickly tried out, so without the key (held only in memory) a copied database does not give
// the codes away.
std::string smsCodeDigest(std::string_view key, std::string_view phone, int purpose, std::string_view code);
// Argon2id string (salt and parameters included); nullopt when the hash could not be computed.
std::optional<std::string> hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);
// Comparison whose time does not depend on where the texts differ.
bool equalInConstantTime(std::string_view a, std::string_view b);

} // namespace secrets
} // namespace lt::server
