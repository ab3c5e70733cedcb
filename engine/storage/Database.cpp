/*
 * Opens an SQLite file, accepting it only after the schema, an integrity check and the caller's
 * own check succeed, and wraps prepared statements in movable owners. Opening falls back in steps:
 * the file itself, a fresh file once the old one is moved aside, then a database in memory.
 * Statements are prepared, bound, and then either stepped row by row or run once. Each statement
 * borrows the connection, so it must be destroyed before the database closes. Errors are logged,
 * and a failed prepare gives an empty statement whose calls do nothing.
 */
#include "engine/storage/Database.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>

namespace lt {

SqlStatement::SqlStatement(SqlStatement&& other) noexcept : stmt_(other.stmt_), db_(other.db_) {
    // Clearing the source leaves one owner, so the statement is finalized once; the connection
    // pointer is only borrowed for error messages.
    other.stmt_ = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    // Without this guard, self-assignment would finalize the statement and then lose it.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        db_ = other.db_;
        other.stmt_ = nullptr;
    }
    return *this;
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement& SqlStatement::reset() {
    if (stmt_) {
        sqlite3_reset(stmt_);
        // sqlite3_reset keeps bound values, so they are cleared separately; a parameter not bound
        // again is then NULL.
        sqlite3_clear_bindings(stmt_);
    }
    return *this;
}

// Parameter indexes start at 1, while the column getters count from 0.
SqlStatement& SqlStatement::bind(int index, std::int64_t value) {
    if (stmt_) sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

SqlStatement& SqlStatement::bind(int index, double value) {
    if (stmt_) sqlite3_bind_double(stmt_, index, value);
    return *this;
}

SqlStatement& SqlStatement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be passed.
    if (stmt_) sqlite3_bind_text(stmt_, index, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqlStatement& SqlStatement::bindNull(int index) {
    if (stmt_) sqlite3_bind_null(stmt_, index);
    return *this;
}

// False means either no more rows or an error; only the error is logged.
bool SqlStatement::step() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logger().error(std::string("Database: ") + sqlite3_errmsg(db_));
    return false;
}

bool SqlStatement::run() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) logger().error(std::string("Database: ") + sqlite3_errmsg(db_));
    // Resetting lets the statement run again; its bindings stay until reset() or a new bind.
    sqlite3_reset(stmt_);
    return ok;
}

bool SqlStatement::isNull(int column) const { return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
// Ask for the type before reading the value: SQLite leaves the reported type undefined once a
// getter has converted the column.
bool SqlStatement::isInteger(int column) const { return stmt_ && sqlite3_column_type(stmt_, column) == SQLITE_INTEGER; }
std::int64_t SqlStatement::getInt(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }
double SqlStatement::getDouble(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0; }
std::string SqlStatement::getText(int column) const {
    const unsigned char* t = stmt_ ? sqlite3_column_text(stmt_, column) : nullptr;
    // The byte count is read after the text, so it fits the UTF-8 form and keeps embedded zeros.
    // SQL NULL becomes an empty string, which only isNull tells apart.
    return t ? std::string(reinterpret_cast<const char*>(t), std::size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::unique_ptr<Database> Database::open(const std::filesystem::path& file, const std::string& schema,
                                         const Check& check, const std::string& what) {
    std::unique_ptr<Database> d(new Database());
    d->what_ = what;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (d->openFile(file, schema, check)) return d;
    // The file exists but is not a usable database: keep it for inspection, start a fresh one.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::filesystem::path aside = file.string() + ".damaged-" + std::to_string(stamp);
    // The rename relies on openFile having closed its connection when it failed.
    std::filesystem::rename(file, aside, ec);
    if (!ec) {
        // A log left under this name would otherwise sit beside the new database, which uses the
        // same side file names.
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
        logger().error(what + " database " + file.string() + " is damaged; moved to " + aside.string() +
                       " and started afresh");
        d->movedAside_ = aside;
        if (d->openFile(file, schema, check)) return d;
        logger().error(what + " database " + file.string() + " cannot be created; values will not be kept");
    } else {
        // Left where it is, untouched (its journal too), for whoever looks at it next.
        logger().error(what + " database " + file.string() + " is damaged and cannot be moved aside (" +
                       ec.message() + "); values will not be kept");
    }
    d->inMemory_ = true;
    d->openFile(":memory:", schema, check);
    return d;
}

bool Database::openFile(const std::filesystem::path& file, const std::string& schema, const Check& check) {
    // One object may try several files in turn, and the open call below overwrites the handle.
    close();
    file_ = file;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        close();
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before giving up as busy.
    sqlite3_busy_timeout(db_, 2000);
    auto quiet = [this](const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; };
    // SQLite reads the file lazily, so a file that is no database shows up here rather than at
    // open. The schema runs on every opening and must therefore succeed on existing tables. In
    // memory, the WAL request is not honoured but still returns OK.
    bool ok = quiet("PRAGMA journal_mode=WAL") && quiet("PRAGMA synchronous=FULL") && quiet(schema);
    if (ok) {
        sqlite3_stmt* quick = nullptr;
        // quick_check returns a single "ok" row when it finds nothing wrong, so the first row
        // decides.
        ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &quick, nullptr) == SQLITE_OK &&
             sqlite3_step(quick) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(quick, 0))) == "ok";
        sqlite3_finalize(quick);
    }
    // The caller's check runs last, on an open connection, and must finalize its statements before
    // returning, since a refusal closes the database.
    ok = ok && (!check || check(*this));
    if (!ok) close();
    return ok;
}

void Database::close() {
    // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is still alive.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

Database::~Database() { close(); }

bool Database::exec(const std::string& sql) {
    char* message = nullptr;
    if (db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message stays null when there is no connection, hence the "not open" text.
    logger().error(what_ + " database: " + (message ? message : "not open"));
    sqlite3_free(message);
    return false;
}

SqlStatement Database::prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        logger().error(what_ + " database: cannot prepare \"" + sql + "\": " + lastError());
        sqlite3_finalize(stmt);
        return {};
    }
    return SqlStatement(stmt, db_);
}

std::string Database::lastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

} // namespace lt
