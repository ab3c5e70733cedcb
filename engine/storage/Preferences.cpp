/*
 * Serves typed preference values from an in-memory map and writes each change through to one
 * SQLite table. Opening the store runs load() as the database's check, which fills the map or
 * rejects the file; only then are the two write statements prepared. Getters consult the map
 * alone, while the typed setters all go through put(), which changes the map first and the table
 * second. A failed write is therefore logged and lost at the next start, but stays readable until
 * then.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"

namespace lt {

namespace {
// These numbers are stored in the kind column and must equal the alternative positions in Value,
// because put() writes v.index() and load() switches on these names. Reordering the variant would
// make existing rows read as the wrong type.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
} // namespace

std::unique_ptr<Preferences> Preferences::open(const std::filesystem::path& file) {
    std::unique_ptr<Preferences> p(new Preferences());
    Preferences* self = p.get();
    // The check runs inside Database::open, before db_ is assigned, so load() has to use the
    // database it is handed. The captured raw pointer stays valid because p owns the object
    // throughout the call.
    p->db_ = Database::open(file,
                            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                            " ival INTEGER, fval REAL, sval TEXT)",
                            [self](Database& db) { return self->load(db); }, "Preferences");
    p->upsert_ = p->db_->prepare("INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5)"
                                 " ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5");
    p->remove_ = p->db_->prepare("DELETE FROM prefs WHERE key = ?1");
    return p;
}

bool Preferences::load(Database& db) {
    // Starts from an empty map so that rows from an earlier, rejected file cannot mix with those
    // of a fresh one.
    cache_.clear();
    SqlStatement all = db.prepare("SELECT key, kind, ival, fval, sval FROM prefs");
    if (!all) return false;
    while (all.step()) {
        // A row this store never writes (no key, an unknown kind) means the file was made or changed by
        // something else: the whole store counts as damaged rather than half-read.
        const std::int64_t kind = all.getInt(1);
        if (all.isNull(0) || !all.isInteger(1) || kind < kInt || kind > kString) {
            cache_.clear();
            return false;
        }
        const std::string key = all.getText(0);
        switch (kind) {
        case kInt: cache_[key] = int(all.getInt(2)); break;
        // put() widened the float to a double, which is exact for finite values, so narrowing here
        // gives back the same number.
        case kFloat: cache_[key] = float(all.getDouble(3)); break;
        default: cache_[key] = all.getText(4);
        }
    }
    return true;
}

Preferences::~Preferences() = default;

int Preferences::getInt(const std::string& key, int def) const {
    auto it = cache_.find(key);
    // The stored type must match exactly: after setString("n", "5"), getInt("n", 7) returns 7
    // although hasKey("n") is true.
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
    // The reset also clears old bindings, so the two value columns not bound below become NULL.
    // Without it, storing an int after a string would write the old text into sval again.
    upsert_.reset().bind(1, key).bind(2, int(v.index()));
    if (auto* i = std::get_if<int>(&v)) upsert_.bind(3, *i);
    if (auto* f = std::get_if<float>(&v)) upsert_.bind(4, double(*f));
    if (auto* s = std::get_if<std::string>(&v)) upsert_.bind(5, *s);
    if (!upsert_.run()) logger().error("Preferences: could not store \"" + key + "\"");
}

void Preferences::setInt(const std::string& key, int value) { put(key, value); }
void Preferences::setFloat(const std::string& key, float value) { put(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { put(key, value); }

void Preferences::deleteKey(const std::string& key) {
    cache_.erase(key);
    if (!remove_) return;
    if (!remove_.reset().bind(1, key).run()) logger().error("Preferences: could not delete \"" + key + "\"");
}

void Preferences::deleteAll() {
    cache_.clear();
    if (!db_->exec("DELETE FROM prefs")) logger().error("Preferences: could not clear");
}

} // namespace lt
