#include "tools/server/SqliteDb.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>

namespace lt::server {

namespace {

// sqlite3_errmsg() describes the connection's latest call, so this must run before any other call
// on it.
[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // On failure SQLite leaves `stmt_` null, so nothing needs finalizing although the destructor
    // will not run.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db_, "prepare");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer need not last
    // until step().
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
}

std::string Statement::text(int column) const {
    return optionalText(column).value_or(std::string());
}

std::optional<std::string> Statement::optionalText(int column) const {
    // The type is read before the value because a NULL column and an empty text both give a null
    // data pointer; only the first becomes nullopt.
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    // Blob access keeps embedded NUL bytes: stored values come back byte for byte.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

SqliteDb::SqliteDb(const std::string& path) {
    // Only this user may read the accounts: the file is made (or put back to) mode 0600 before
    // SQLite opens it, and SQLite gives its journal files the mode of the database.
    if (path != ":memory:" && !path.empty()) {
        // The mode given to open() counts only for a new file, so fchmod() corrects an existing
        // one. O_NOFOLLOW refuses a path whose last part is a symbolic link.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 || ::fchmod(fd, 0600) != 0) {
            // The reason is copied before close(), which may overwrite errno.
            const std::string why = std::strerror(errno);
            if (fd >= 0) ::close(fd);
            throw std::runtime_error("cannot open database " + path + ": " + why);
        }
        ::close(fd);
    }
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null only when memory ran out.
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + path + ": " + msg);
    }
    // Waits up to two seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

SqliteDb::~SqliteDb() {
    // Every Statement must be gone by now: sqlite3_close() refuses to close while one is not
    // finalized.
    sqlite3_close(db_);
}

void SqliteDb::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        // The message is copied because SQLite allocated it and sqlite3_free() must release it
        // before the throw.
        const std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error("sql: " + msg);
    }
}

std::int64_t SqliteDb::lastInsertId() const {
    // This and changes() describe the connection's latest write, so read them under the same hold
    // of mutex() as that write.
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDb::changes() const {
    return sqlite3_changes(db_);
}

} // namespace lt::server
