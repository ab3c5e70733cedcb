/*
 * Stores small secrets as sealed files, one per entry, all under a single key held in memory once
 * loaded. Set frames the value with its entry name, seals it under a fresh nonce and hands it to
 * the atomic writer. Get walks the same path backwards and checks the name after opening. Both
 * pass ValidKey first, since the name becomes part of a path, and both need LoadKey to have
 * succeeded before key_ is used. Only Set may create the folder or the key.
 */
#include "app/account/ProtectedStore.h"

#include "engine/core/Log.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads a whole small file; nothing when it cannot be opened.
std::optional<std::string> ReadAll(const fs::path& p) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal can interrupt a read before any byte arrives; that is a retry, not the end of
        // the file.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// Writes `bytes` to `p` as an owner-only file that appears whole or not at all.
bool WriteOwnerOnly(const fs::path& p, const std::string& bytes) {
    // The temporary file sits beside its target, because rename replaces a file in one step only
    // within one file system.
    const fs::path tmp = p.string() + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL accepts only a file created by this very call, so the bytes never go into an existing
    // file or through a link left under the temporary name.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0; // the umask cannot widen it, but an odd one could narrow it to 0
    std::size_t done = 0;
    // One write may accept only part of the bytes, so the loop continues from the count already
    // done.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete content.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    if (ok) ok = ::rename(tmp.c_str(), p.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

// The plaintext carries the entry's name, so a sealed file copied over another entry does not open as it.
std::string Framed(const std::string& key, const std::string& value) { return key + '\0' + value; }

} // namespace

ProtectedStore::ProtectedStore(fs::path folder) : folder_(std::move(folder)) {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and several stores can coexist.
    if (sodium_init() < 0) lt::logger().error("ProtectedStore: libsodium could not be initialised");
}

// Refusing "/" and "." keeps EntryFile inside the folder, and refusing the zero byte keeps the
// separator in Framed unambiguous. The cast matters because isalnum is undefined for negative char
// values.
bool ProtectedStore::ValidKey(const std::string& key) {
    if (key.empty() || key.size() > 100) return false;
    for (const char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool ProtectedStore::EnsureFolder() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // create_directories also reports false for a folder that already exists, so the outcome is
    // tested instead of its result.
    if (!fs::is_directory(folder_, ec)) {
        lt::logger().error("ProtectedStore: cannot create " + folder_.string());
        return false;
    }
    ::chmod(folder_.c_str(), 0700);
    return true;
}

// Leaves key_ at full length on success; an already loaded key returns at once. With create false,
// as in Get, a missing or damaged key file is a failure. With create true, as in Set, a new random
// key takes its place, and values sealed under an earlier key no longer open.
bool ProtectedStore::LoadKey(bool create) {
    if (key_.size() == crypto_secretbox_KEYBYTES) return true;
    const fs::path file = KeyFile();
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        // A key others could read protects nothing: narrow it back to the owner, and say so.
        if ((st.st_mode & 077) != 0) {
            lt::logger().warning("ProtectedStore: the key file was readable by others; narrowed to the owner");
            ::chmod(file.c_str(), 0600);
        }
        std::optional<std::string> bytes = ReadAll(file);
        if (bytes && bytes->size() == crypto_secretbox_KEYBYTES) {
            key_ = *bytes;
            return true;
        }
        lt::logger().error("ProtectedStore: the key file is damaged; the stored values cannot be opened");
        if (!create) return false;
    } else if (!create) {
        return false;
    }
    if (!EnsureFolder()) return false;
    std::string fresh(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(fresh.data(), fresh.size());
    if (!WriteOwnerOnly(file, fresh)) {
        sodium_memzero(fresh.data(), fresh.size());
        lt::logger().error("ProtectedStore: cannot write the key file " + file.string());
        return false;
    }
    // The key is adopted only after its file is written, so no value is sealed under a key that
    // the next run could not read.
    key_ = std::move(fresh);
    return true;
}

std::optional<std::string> ProtectedStore::Get(const std::string& key) {
    if (!ValidKey(key)) return std::nullopt;
    // The entry is read before the key, so asking for a value that was never stored does not touch
    // the key file.
    std::optional<std::string> sealed = ReadAll(EntryFile(key));
    if (!sealed) return std::nullopt;
    if (!LoadKey(false)) return std::nullopt;
    // A sealed file is the 24-byte nonce, the 16-byte authentication tag and the ciphertext. Entry
    // "token" with value "abc" frames to 5 + 1 + 3 = 9 bytes and seals to 49; here boxLen is 25
    // and plain is 9 again.
    const std::size_t head = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed->size() < head) {
        lt::logger().error("ProtectedStore: the stored value " + key + " is damaged");
        return std::nullopt;
    }
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed->data());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const std::size_t boxLen = sealed->size() - crypto_secretbox_NONCEBYTES;
    std::string plain(boxLen - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box, boxLen, nonce,
                                   reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
        lt::logger().error("ProtectedStore: the stored value " + key + " cannot be opened");
        return std::nullopt;
    }
    const std::string prefix = key + '\0';
    if (plain.compare(0, prefix.size(), prefix) != 0) {
        sodium_memzero(plain.data(), plain.size());
        lt::logger().error("ProtectedStore: the stored value " + key + " belongs to another entry");
        return std::nullopt;
    }
    // An empty stored value comes back as an empty string, which differs from the nullopt of an
    // absent one.
    std::string value = plain.substr(prefix.size());
    sodium_memzero(plain.data(), plain.size());
    return value;
}

bool ProtectedStore::Set(const std::string& key, const std::string& value) {
    if (!ValidKey(key)) return false;
    if (!EnsureFolder() || !LoadKey(true)) return false;
    std::string plain = Framed(key, value);
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // Each write draws a new nonce, since the secret box loses its protection when a nonce repeats
    // under the same key.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, reinterpret_cast<const unsigned char*>(key_.data()));
    sodium_memzero(plain.data(), plain.size());
    if (!WriteOwnerOnly(EntryFile(key), sealed)) {
        lt::logger().error("ProtectedStore: cannot write the stored value " + key);
        return false;
    }
    return true;
}

// Opens the value in full, so an entry that exists on disk but cannot be opened counts as absent.
bool ProtectedStore::Has(const std::string& key) { return Get(key).has_value(); }

void ProtectedStore::Delete(const std::string& key) {
    if (!ValidKey(key)) return;
    ::unlink(EntryFile(key).c_str());
}
