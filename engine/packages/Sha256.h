#pragma once
// SHA-256 over bytes, streams of chunks and files, as lower-case hex: the integrity check of package files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lt {

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(const void* data, std::size_t size);
    /// The digest of everything fed so far as 64 lower-case hex digits; the hasher starts over afterwards.
    std::string finishHex();

    /// Digest of one buffer.
    static std::string ofBytes(std::string_view bytes);
    /// Digest of a file's bytes; empty when it cannot be read. `size` (optional) gets its length.
    static std::string ofFile(const std::string& path, std::uint64_t* size = nullptr);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace lt
