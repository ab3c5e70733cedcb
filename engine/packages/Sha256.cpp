/*
 * Wraps OpenSSL's digest interface as an incremental hasher, with shortcuts for a buffer and a
 * file. Each hasher owns one context, made ready on construction and again after every finished
 * digest. Both shortcuts use a local hasher, so calls share no state.
 */
#include "engine/packages/Sha256.h"

#include <openssl/evp.h>

#include <cassert>
#include <cstdio>
#include <vector>

namespace lt {

struct Sha256::State {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(ctx); }
    void reset() { EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    assert(state_->ctx && "Sha256::Sha256(): out of memory");
    state_->reset();
}

Sha256::~Sha256() = default;

void Sha256::update(const void* data, std::size_t size) {
    // Empty input adds nothing to the digest, so a null pointer with size 0 is fine.
    if (size > 0) EVP_DigestUpdate(state_->ctx, data, size);
}

std::string Sha256::finishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(state_->ctx, digest, &length);
    // A finalized context takes no more data until it is initialized again.
    state_->reset();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string Sha256::ofBytes(std::string_view bytes) {
    Sha256 h;
    h.update(bytes.data(), bytes.size());
    return h.finishHex();
}

std::string Sha256::ofFile(const std::string& path, std::uint64_t* size) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    Sha256 h;
    std::vector<unsigned char> buffer(1 << 16);
    std::uint64_t total = 0;
    bool failed = false;
    for (;;) {
        std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        h.update(buffer.data(), n);
        total += n;
        // A short read means end of file or an error, and ferror tells which. A file of exactly
        // 65536 bytes needs a second read, which returns 0.
        if (n < buffer.size()) {
            failed = std::ferror(f) != 0;
            break;
        }
    }
    std::fclose(f);
    // A read error yields no digest of the part read, and `size` is left untouched.
    if (failed) return {};
    if (size) *size = total;
    return h.finishHex();
}

} // namespace lt
