/*
 * Draws random codes and tokens, hashes tokens and passwords, and compares texts, all through
 * libsodium.
 */
#include "tools/server/Secrets.h"

#include <sodium.h>

namespace lt::server::secrets {

namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a terminating NUL: 32 bytes need 65 characters, and pop_back()
    // then leaves 64 digits.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace

bool sodiumReady() {
    // sodium_init() returns 1 when the library is already initialised, so repeated calls succeed
    // too.
    return sodium_init() >= 0;
}

std::string randomSmsCode() {
    std::string code(6, '0');
    for (char& c : code)
        c = static_cast<char>('0' + randombytes_uniform(10));
    return code;
}

std::string randomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

std::string tokenDigest(std::string_view token) {
    unsigned char digest[crypto_generichash_BYTES];
    // No key or salt goes in, so equal tokens give equal digests and can be matched by digest.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}

std::optional<std::string> hashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    // The salt and cost parameters are read from the hash string itself.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // sodium_memcmp takes a single length, so texts of different sizes are settled here.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace lt::server::secrets
