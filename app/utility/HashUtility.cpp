/*
 * Computes MD5 and SHA-1 digests through OpenSSL's EVP interface. The public functions only pick
 * the algorithm and hand over to ofBytes, ofStream or ofFile, which create a Digest, feed it and
 * finish it. Failures surface as std::runtime_error, never as an empty or partial digest.
 */
#include "app/utility/HashUtility.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace {

struct ContextFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Feeds bytes to one digest; any OpenSSL failure is a broken installation, reported as an exception.
class Digest {
public:
    explicit Digest(const EVP_MD* md) : ctx_(EVP_MD_CTX_new()) {
        // ctx_ is already a complete member here, so its deleter frees the context even when this
        // constructor throws.
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), md, nullptr) != 1)
            throw std::runtime_error("HashUtility: digest unavailable");
    }
    void update(const void* data, std::size_t size) {
        // An empty view or vector may have a null data pointer; skipping size 0 leaves the digest
        // of empty input.
        if (size > 0 && EVP_DigestUpdate(ctx_.get(), data, size) != 1)
            throw std::runtime_error("HashUtility: digest update failed");
    }
    void update(std::istream& in) {
        // The last read usually comes up short and fails, so gcount decides whether bytes remain:
        // 70000 bytes arrive as 65536 and then 4464.
        char buf[65536];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) update(buf, static_cast<std::size_t>(in.gcount()));
        // Reaching the end sets eof and fail but not bad, so only a real read error throws.
        if (in.bad()) throw std::runtime_error("HashUtility: reading the stream failed");
    }
    // Ends the digest: call it once, with no update afterwards.
    std::string finish() {
        // Room for the longest digest; size then holds the real length, 20 bytes for SHA-1 and 16
        // for MD5.
        unsigned char out[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), out, &size) != 1) throw std::runtime_error("HashUtility: digest failed");
        return UtilityTool::HashUtility::ToString(std::vector<std::uint8_t>(out, out + size));
    }

private:
    std::unique_ptr<EVP_MD_CTX, ContextFree> ctx_;
};

std::string ofBytes(const EVP_MD* md, const void* data, std::size_t size) {
    Digest d(md);
    d.update(data, size);
    return d.finish();
}

// Starts at the stream's current position and reads it to the end; it does not rewind.
std::string ofStream(const EVP_MD* md, std::istream& in) {
    Digest d(md);
    d.update(in);
    return d.finish();
}

std::string ofFile(const EVP_MD* md, const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary); // closed on every path out, also when reading throws
    if (!in) throw std::runtime_error("HashUtility: cannot open " + filePath);
    return ofStream(md, in);
}

} // namespace

std::string UtilityTool::HashUtility::ToString(const std::vector<std::uint8_t>& hashBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(hashBytes.size() * 2);
    for (std::uint8_t b : hashBytes) {
        // The high half goes first, so the byte 10 becomes "0a".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string UtilityTool::HashUtility::StringSHA1(std::string_view str) { return ofBytes(EVP_sha1(), str.data(), str.size()); }
std::string UtilityTool::HashUtility::BytesSHA1(const std::vector<std::uint8_t>& buffer) {
    return ofBytes(EVP_sha1(), buffer.data(), buffer.size());
}
std::string UtilityTool::HashUtility::StreamSHA1(std::istream& stream) { return ofStream(EVP_sha1(), stream); }
std::string UtilityTool::HashUtility::FileSHA1(const std::string& filePath) { return ofFile(EVP_sha1(), filePath); }

std::string UtilityTool::HashUtility::StringMD5(std::string_view str) { return ofBytes(EVP_md5(), str.data(), str.size()); }
std::string UtilityTool::HashUtility::BytesMD5(const std::vector<std::uint8_t>& buffer) {
    return ofBytes(EVP_md5(), buffer.data(), buffer.size());
}
std::string UtilityTool::HashUtility::StreamMD5(std::istream& stream) { return ofStream(EVP_md5(), stream); }
std::string UtilityTool::HashUtility::FileMD5(const std::string& filePath) { return ofFile(EVP_md5(), filePath); }
