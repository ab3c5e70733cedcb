#pragma once
// A crash-safe SQLite database file, shared by every store that keeps data on the device: write-ahead
// log with synchronous=FULL, so a committed write survives a killed process (and power loss). A file that
// is not a usable database, or that the owner's check rejects, is moved aside (logged as an error) and a
// fresh one made; when the folder cannot be written at all the store runs in memory (logged).
// Callers see statements, never SQLite's own types.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace lt {

class Database;

/// One prepared statement; parameters count from 1, result columns from 0. Move-only.
class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    explicit operator bool() const { return stmt_ != nullptr; }
    /// Clears earlier bindings and the last run, ready for new parameters.
    SqlStatement& reset();
    SqlStatement& bind(int index, std::int64_t value);
    SqlStatement& bind(int index, int value) { return bind(index, std::int64_t(value)); }
    SqlStatement& bind(int index, double value);
    SqlStatement& bind(int index, const std::string& value);
    SqlStatement& bindNull(int index);
    /// Steps once: true while a row is ready; false when done or failed (a failure is logged).
    bool step();
    /// Runs a statement that returns no rows; false (logged) when it failed.
    bool run();

    bool isNull(int column) const;
    /// The column holds an integer (not text or a real that reads as one).
    bool isInteger(int column) const;
    std::int64_t getInt(int column) const;
    double getDouble(int column) const;
    std::string getText(int column) const; ///< "" for NULL

private:
    friend class Database;
    SqlStatement(sqlite3_stmt* stmt, sqlite3* db) : stmt_(stmt), db_(db) {}
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
};

class Database {
public:
    /// Run once the schema exists, on every fresh open: reads what the owner keeps in memory and returns
    /// false when the content is not what the owner writes (the file then counts as damaged).
    using Check = std::function<bool(Database&)>;

    /// Opens (or creates) `file`, runs `schema` (statements separated by ';') and `check`. `what` names the
    /// store in log lines. Never fails: a damaged file is moved aside, an unwritable folder gives memory.
    static std::unique_ptr<Database> open(const std::filesystem::path& file, const std::string& schema,
                                          const Check& check, const std::string& what);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Runs SQL without results; false (logged) on failure.
    bool exec(const std::string& sql);
    /// A prepared statement; an empty one (logged) when the SQL does not compile.
    SqlStatement prepare(const std::string& sql);
    std::string lastError() const;

    const std::filesystem::path& file() const { return file_; }
    /// Where a damaged database was moved at open, if that happened.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    /// True when the folder could not be written and nothing will outlast the process.
    bool inMemory() const { return inMemory_; }

private:
    Database() = default;
    bool openFile(const std::filesystem::path& file, const std::string& schema, const Check& check);
    void close();

    sqlite3* db_ = nullptr;
    std::string what_;
    std::filesystem::path file_;
    std::optional<std::filesystem::path> movedAside_;
    bool inMemory_ = false;
};

} // namespace lt
