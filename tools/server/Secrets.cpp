/*
 * Wraps libsodium for the server's random values, digests and password hashes. Tokens and code
 * digests leave as hex text, while the key of smsCodeDigest() stays raw bytes. Digests are
 * repeatable, so equal input gives equal text; password hashes carry a random salt and can only be
 * checked through verifyPassword().
 */
#include "tools/server/Secrets.h"

#include <sodium.h>
#include <string>

namespace lt::server::secrets {

namespace {

std::string toHex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex() also writes a closing NUL, so 32 bytes need room for 65 characters; the NUL
    // is then removed.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

} // namespace

bool sodiumReady() {
    // sodium_init() returns 1 when the library was already set up, so repeated calls succeed too.
    return sodium_init() >= 0;
}

std::string randomSmsCode() {
    std::string code(6, '0');
    // randombytes_uniform() avoids the bias of a plain remainder. Codes stay text, so leading
    // zeros survive.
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
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}

std::string randomKey() {
    std::string key(crypto_generichash_KEYBYTES, '\0');
    randombytes_buf(key.data(), key.size());
    return key;
}

std::string smsCodeDigest(std::string_view key, std::string_view phone, int purpose, std::string_view code) {
    // Fields are length-framed so that no two different inputs hash the same text.
    const std::string purposeText = std::to_string(purpose);
    std::string message;
    // Phone "12", purpose 1 and code "345" give "2:121:13:345". Without the lengths, phone "12"
    // with purpose 3 and phone "1" with purpose 23 would run together alike.
    for (const std::string_view part : {phone, std::string_view(purposeText), code}) {
        message += std::to_string(part.size());
        message += ':';
        message += part;
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size());
    return toHex(digest, sizeof digest);
}

std::optional<std::string> hashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    // Fails mainly when the memory Argon2id needs cannot be had.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    // The salt and cost settings are read from `hash` itself, so hashes made with other settings
    // still verify.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // sodium_memcmp() reads the same number of bytes from both sides, so the sizes must be equal
    // before it runs.
    if (a.size() != b.size()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace lt::server::secrets
