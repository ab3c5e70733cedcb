#pragma once
// The protected store for credentials: each value is sealed with libsodium's secret box under one random
// key, and both the key and the sealed values live in a folder of their own that only the owner may read
// (folder 0700, files 0600). A value that cannot be opened (wrong key, damaged file, bytes of another
// entry) reads as absent and is logged; nothing is ever written in the clear.
#include <filesystem>
#include <optional>
#include <string>

class ProtectedStore {
public:
    /// A store in `folder` (created on first write). The key is read, or made, on first use.
    explicit ProtectedStore(std::filesystem::path folder);

    std::optional<std::string> Get(const std::string& key);
    /// Seals and writes `value` (through a temporary file and a rename); false when it cannot.
    bool Set(const std::string& key, const std::string& value);
    bool Has(const std::string& key);
    void Delete(const std::string& key);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path KeyFile() const { return folder_ / "store.key"; }
    /// The sealed file of `key` (keys are plain names: letters, digits, "_" and "-").
    std::filesystem::path EntryFile(const std::string& key) const { return folder_ / (key + ".sealed"); }

    static bool ValidKey(const std::string& key);

private:
    bool LoadKey(bool create);
    bool EnsureFolder();

    std::filesystem::path folder_;
    std::string key_; // crypto_secretbox_KEYBYTES when loaded
};
