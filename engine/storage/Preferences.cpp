#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <chrono>

namespace lt {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
} // namespace

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file) {
    std::unique_ptr<Preferences> p(new Preferences());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (p->openDb(file)) return p;
    // The file exists but is not a usable database: keep it for inspection, start a fresh one.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    const std::filesystem::path aside = file.string() + ".damaged-" + std::to_string(stamp);
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    logger().error("Preferences database " + file.string() + " is damaged; moved to " + aside.string() +
                   " and started afresh");
    p->movedAside_ = aside;
    if (p->openDb(file)) return p;
    logger().error("Preferences database " + file.string() + " cannot be created; values will not be kept");
    p->openDb(":memory:");
    return p;
}

bool Preferences::openDb(const std::filesystem::path& file) {
    if (db_) {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        sqlite3_close(db_);
        db_ = nullptr;
        upsert_ = remove_ = nullptr;
    }
    cache_.clear();
    file_ = file;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool ok = exec(db_, "PRAGMA journal_mode=WAL") && exec(db_, "PRAGMA synchronous=FULL") &&
              exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                        " ival INTEGER, fval REAL, sval TEXT)");
    if (ok) {
        sqlite3_stmt* check = nullptr;
        ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    }
    if (ok) {
        sqlite3_stmt* all = nullptr;
        ok = sqlite3_prepare_v2(db_, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &all, nullptr) == SQLITE_OK;
        int rc = SQLITE_DONE;
        while (ok && (rc = sqlite3_step(all)) == SQLITE_ROW) {
            // A row this store never writes (no key, an unknown kind) means the file was made or changed by
            // something else: the whole store counts as damaged rather than half-read.
            const int kind = sqlite3_column_int(all, 1);
            if (sqlite3_column_type(all, 0) == SQLITE_NULL || sqlite3_column_type(all, 1) != SQLITE_INTEGER ||
                kind < kInt || kind > kString) {
                ok = false;
                break;
            }
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            switch (kind) {
            case kInt: cache_[key] = int(sqlite3_column_int64(all, 2)); break;
            case kFloat: cache_[key] = float(sqlite3_column_double(all, 3)); break;
            default: {
                const unsigned char* t = sqlite3_column_text(all, 4);
                cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            }
        }
        ok = ok && rc == SQLITE_DONE;
        sqlite3_finalize(all);
    }
    ok = ok && sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"
                                       " ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5",
                                  -1, &upsert_, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        upsert_ = remove_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
        cache_.clear();
    }
    return ok;
}

Preferences::~Preferences() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    if (db_) sqlite3_close(db_);
}

int Preferences::getInt(const std::string& key, int def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
}

float Preferences::getFloat(const std::string& key, float def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : def;
}

std::string Preferences::getString(const std::string& key, const std::string& def) const {
    auto it = cache_.find(key);
    return it != cache_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : def;
}

bool Preferences::hasKey(const std::string& key) const { return cache_.count(key) > 0; }

void Preferences::put(const std::string& key, const Value& v) {
    cache_[key] = v;
    if (!upsert_) return;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, int(v.index()));
    if (auto* i = std::get_if<int>(&v)) sqlite3_bind_int64(upsert_, 3, *i);
    if (auto* f = std::get_if<float>(&v)) sqlite3_bind_double(upsert_, 4, *f);
    if (auto* s = std::get_if<std::string>(&v)) sqlite3_bind_text(upsert_, 5, s->c_str(), int(s->size()), SQLITE_TRANSIENT);
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        logger().error("Preferences: could not store \"" + key + "\": " + sqlite3_errmsg(db_));
    sqlite3_reset(upsert_);
}

void Preferences::setInt(const std::string& key, int value) { put(key, value); }
void Preferences::setFloat(const std::string& key, float value) { put(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { put(key, value); }

void Preferences::deleteKey(const std::string& key) {
    cache_.erase(key);
    if (!remove_) return;
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(remove_) != SQLITE_DONE)
        logger().error("Preferences: could not delete \"" + key + "\": " + sqlite3_errmsg(db_));
    sqlite3_reset(remove_);
}

void Preferences::deleteAll() {
    cache_.clear();
    if (db_ && !exec(db_, "DELETE FROM prefs")) logger().error(std::string("Preferences: could not clear: ") + sqlite3_errmsg(db_));
}

} // namespace lt
