#pragma once
// Stored preferences: integers, floats and strings by key, on SQLite in the persistent data folder.
// Every change is committed at once on the crash-safe Database (synchronous=FULL), so a process killed at
// any moment loses no value whose set call returned. A damaged database is moved aside (logged as an error)
// and a fresh one used.
#include "engine/storage/Database.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace lt {

class Preferences {
public:
    /// Opens (or creates) the store at `file`. Never fails for a damaged file: that one is moved aside.
    /// Returns an in-memory store (logged) only when the folder itself cannot be written.
    static std::unique_ptr<Preferences> open(const std::filesystem::path& file);
    ~Preferences();

    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    bool hasKey(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::filesystem::path& file() const { return db_->file(); }
    /// Where a damaged database was moved at open, if that happened.
    const std::optional<std::filesystem::path>& movedAside() const { return db_->movedAside(); }

private:
    using Value = std::variant<int, float, std::string>;
    Preferences() = default;
    bool load(Database& db);
    void put(const std::string& key, const Value& v);

    std::unique_ptr<Database> db_;
    SqlStatement upsert_; // declared after db_: finalized before it closes
    SqlStatement remove_;
    std::map<std::string, Value> cache_; // mirrors the table; reads never touch the disk
};

} // namespace lt
