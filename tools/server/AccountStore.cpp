/*
 * Keeps accounts, login tokens and SMS codes in SQLite and answers the API's questions about them.
 * Each public operation holds the database's own mutex from its first statement to its last, and
 * those that must change several rows together also open a Transaction. A login runs through
 * consumeCode or passwordHash, then ensureUser or uidForPhone, then issueToken; later requests
 * come back through uidForToken. Codes and tokens are stored as digests, so the plain values
 * cannot be read back from the tables.
 */
#include "tools/server/AccountStore.h"

#include "tools/server/Secrets.h"
#include "tools/server/ServerClock.h"
#include "tools/server/SqliteDb.h"

#include <string_view>

namespace lt::server {

namespace {

// Runs at each start, so every statement must be harmless on a database that already has its
// tables. CREATE TABLE IF NOT EXISTS leaves an existing table as it is: a column added here does
// not reach older databases without a migration of its own. The phone is the primary key of
// sms_code_digests, so a number has at most one code, whatever its purpose.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    uid INTEGER PRIMARY KEY AUTOINCREMENT,
    phone TEXT NOT NULL UNIQUE,
    password_hash TEXT,
    vision_labels TEXT,
    device_type TEXT NOT NULL DEFAULT '',
    nick_name TEXT NOT NULL DEFAULT '',
    create_time INTEGER NOT NULL,
    login_time INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tokens (
    digest TEXT PRIMARY KEY,
    uid INTEGER NOT NULL REFERENCES users(uid) ON DELETE CASCADE,
    created INTEGER NOT NULL
);
DROP TABLE IF EXISTS sms_codes;
CREATE TABLE IF NOT EXISTS sms_code_digests (
    phone TEXT PRIMARY KEY,
    purpose INTEGER NOT NULL,
    digest TEXT NOT NULL,
    sent_at INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    used INTEGER NOT NULL DEFAULT 0
);
)sql";

// readUser picks these columns by position, so the order here and the indexes there must change
// together. The trailing blank matters, because callers append their WHERE or ORDER BY directly.
constexpr std::string_view kUserColumns =
    "SELECT u.uid, u.phone, u.password_hash, u.vision_labels, u.device_type, u.nick_name, u.create_time, "
    "u.login_time, (SELECT COUNT(*) FROM tokens t WHERE t.uid = u.uid) FROM users u ";

// Tells whether a password exists without handing out its hash. NULL vision labels stay nullopt,
// which is how the home page knows that none were submitted yet.
UserRecord readUser(const Statement& s) {
    UserRecord u;
    u.uid = s.integer(0);
    u.phone = s.text(1);
    u.hasPassword = s.optionalText(2).has_value();
    u.visionLabels = s.optionalText(3);
    u.deviceType = s.text(4);
    u.nickName = s.text(5);
    u.createTime = s.integer(6);
    u.loginTime = s.integer(7);
    u.tokenCount = s.integer(8);
    return u;
}

// Commits on commit(); rolls back when left any other way (an exception included).
class Transaction {
public:
    // IMMEDIATE takes SQLite's write lock at once, so a competing writer shows up here and not
    // halfway through the changes. SQLite refuses a BEGIN inside an open transaction, so these
    // objects must not be nested on one connection.
    explicit Transaction(SqliteDb& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (!done_) {
            // The destructor may run while another exception is unwinding; letting a second one
            // out would end the process.
            try {
                db_.exec("ROLLBACK");
            } catch (...) {
            }
        }
    }
    void commit() {
        db_.exec("COMMIT");
        // Set after COMMIT has returned, so a COMMIT that throws still leads to the rollback.
        done_ = true;
    }

private:
    SqliteDb& db_;
    bool done_ = false;
};

} // namespace

AccountStore::AccountStore(SqliteDb& db, const ServerClock& clock)
    : db_(db), clock_(clock), codeKey_(secrets::randomKey()) {
    // Codes of an earlier run cannot be checked with this run's key: they are dropped (they live
    // minutes, and the user can ask for a new one).
    db_.exec(kSchema);
    db_.exec("DELETE FROM sms_code_digests");
}

// The one row per phone does three jobs: it holds the digest, the time of the last send and the
// attempt count. Because a used code keeps its row, the one-minute gap also applies after a
// successful login and across both purposes. The mutex stays locked while `deliver` runs, so a
// slow delivery holds up the other store operations.
AccountStore::CodeIssue AccountStore::issueCode(const std::string& phone, CodePurpose purpose,
                                                const std::string& code,
                                                const std::function<bool()>& deliver) {
    std::lock_guard lock(db_.mutex());
    const std::int64_t now = clock_.nowMs();
    Transaction tx(db_);
    {
        auto last = db_.prepare("SELECT sent_at FROM sms_code_digests WHERE phone = ?");
        last.bind(1, phone);
        if (last.step()) {
            const std::int64_t elapsed = now - last.integer(0);
            // A negative elapsed time means the clock was set back; the request is then let
            // through, so the phone is not blocked until the clock catches up. The wait is rounded
            // up to whole seconds: after 15,500 ms, (60,000 - 15,500 + 999) / 1000 gives 45.
            if (elapsed >= 0 && elapsed < kCodeIntervalMs)
                return {false, (kCodeIntervalMs - elapsed + 999) / 1000};
        }
    }
    // A new code replaces the old one and resets attempts and used; without that reset it would
    // inherit the guesses spent on its predecessor.
    db_.prepare("INSERT INTO sms_code_digests (phone, purpose, digest, sent_at) VALUES (?, ?, ?, ?) "
                "ON CONFLICT(phone) DO UPDATE SET purpose = excluded.purpose, digest = excluded.digest, "
                "sent_at = excluded.sent_at, attempts = 0, used = 0")
        .bind(1, phone)
        .bind(2, static_cast<std::int64_t>(purpose))
        .bind(3, secrets::smsCodeDigest(codeKey_, phone, static_cast<int>(purpose), code))
        .bind(4, now)
        .run();
    // Leaving without commit rolls the upsert back, so an earlier code becomes valid again with
    // its old send time and attempts. The zero wait sets this apart from a refusal for frequency,
    // whose wait is at least one second.
    if (!deliver()) return {false, 0};
    tx.commit();
    return {true, 0};
}

// Reading, comparing and updating happen under one lock, so two threads cannot both use the same
// code or lose a counted guess. An unknown phone and a used code both give Wrong.
AccountStore::CodeCheck AccountStore::consumeCode(const std::string& phone, CodePurpose purpose,
                                                  const std::string& code) {
    std::lock_guard lock(db_.mutex());
    auto row = db_.prepare("SELECT purpose, digest, sent_at, attempts, used FROM sms_code_digests WHERE phone = ?");
    row.bind(1, phone);
    if (!row.step() || row.integer(4) != 0) return CodeCheck::Wrong;
    // Tested before the digest, so even the right code fails once it is exactly five minutes old,
    // and the attempt is not counted.
    if (clock_.nowMs() - row.integer(2) >= kCodeLifetimeMs) return CodeCheck::Expired;

    // A code sent for the other purpose fails here and counts as a wrong guess.
    const bool match = row.integer(0) == static_cast<std::int64_t>(purpose) &&
                       secrets::equalInConstantTime(
                           row.text(1), secrets::smsCodeDigest(codeKey_, phone, static_cast<int>(purpose), code));
    if (match) {
        db_.prepare("UPDATE sms_code_digests SET used = 1 WHERE phone = ?").bind(1, phone).run();
        return CodeCheck::Ok;
    }
    // The fifth wrong guess finds 4 stored, writes 5 and marks the code used, which returns
    // Exhausted. Any further try stops at the used check above and gets Wrong, even with the right
    // digits.
    const std::int64_t attempts = row.integer(3) + 1;
    db_.prepare("UPDATE sms_code_digests SET attempts = ?, used = ? WHERE phone = ?")
        .bind(1, attempts)
        .bind(2, static_cast<std::int64_t>(attempts >= kMaxCodeAttempts))
        .bind(3, phone)
        .run();
    return attempts >= kMaxCodeAttempts ? CodeCheck::Exhausted : CodeCheck::Wrong;
}

std::int64_t AccountStore::ensureUser(const std::string& phone) {
    std::lock_guard lock(db_.mutex());
    // The nickname mirrors what a fresh account shows until the user picks one in the app.
    const std::string nick = "用户" + phone.substr(phone.size() >= 4 ? phone.size() - 4 : 0);
    // For a known phone the insert does nothing, which keeps the existing nickname and creation
    // time. The SELECT after it therefore finds a row in both cases.
    db_.prepare(
           "INSERT INTO users (phone, nick_name, create_time) VALUES (?, ?, ?) ON CONFLICT(phone) DO NOTHING")
        .bind(1, phone)
        .bind(2, nick)
        .bind(3, clock_.nowMs())
        .run();
    auto s = db_.prepare("SELECT uid FROM users WHERE phone = ?");
    s.bind(1, phone);
    s.step();
    return s.integer(0);
}

std::optional<std::int64_t> AccountStore::uidForPhone(const std::string& phone) {
    std::lock_guard lock(db_.mutex());
    auto s = db_.prepare("SELECT uid FROM users WHERE phone = ?");
    s.bind(1, phone);
    if (!s.step()) return std::nullopt;
    return s.integer(0);
}

// Gives nullopt both for an unknown phone and for an account without a password; callers cannot
// tell the two apart.
std::optional<std::string> AccountStore::passwordHash(const std::string& phone) {
    std::lock_guard lock(db_.mutex());
    auto s = db_.prepare("SELECT password_hash FROM users WHERE phone = ?");
    s.bind(1, phone);
    if (!s.step()) return std::nullopt;
    return s.optionalText(0);
}

// Takes a finished hash, not the password. Both changes share a transaction, so a new password
// never stands beside sessions opened with the old one.
void AccountStore::setPassword(std::int64_t uid, const std::string& hash) {
    std::lock_guard lock(db_.mutex());
    Transaction tx(db_);
    db_.prepare("UPDATE users SET password_hash = ? WHERE uid = ?").bind(1, hash).bind(2, uid).run();
    db_.prepare("DELETE FROM tokens WHERE uid = ?").bind(1, uid).run();
    tx.commit();
}

void AccountStore::setDeviceType(std::int64_t uid, const std::string& deviceType) {
    std::lock_guard lock(db_.mutex());
    db_.prepare("UPDATE users SET device_type = ? WHERE uid = ?").bind(1, deviceType).bind(2, uid).run();
}

void AccountStore::setVisionLabels(std::int64_t uid, const std::string& labels) {
    std::lock_guard lock(db_.mutex());
    db_.prepare("UPDATE users SET vision_labels = ? WHERE uid = ?").bind(1, labels).bind(2, uid).run();
}

// The returned string is the sole copy of the plain token, since the table receives its digest.
// Older tokens stay valid, so a user can be logged in on several devices.
std::string AccountStore::issueToken(std::int64_t uid) {
    std::lock_guard lock(db_.mutex());
    const std::string token = secrets::randomToken();
    const std::int64_t now = clock_.nowMs();
    Transaction tx(db_);
    db_.prepare("INSERT INTO tokens (digest, uid, created) VALUES (?, ?, ?)")
        .bind(1, secrets::tokenDigest(token))
        .bind(2, uid)
        .bind(3, now)
        .run();
    db_.prepare("UPDATE users SET login_time = ? WHERE uid = ?").bind(1, now).bind(2, uid).run();
    tx.commit();
    return token;
}

std::optional<std::int64_t> AccountStore::uidForToken(const std::string& token) {
    if (token.empty()) return std::nullopt;
    std::lock_guard lock(db_.mutex());
    const std::string digest = secrets::tokenDigest(token);
    auto s = db_.prepare("SELECT uid, created FROM tokens WHERE digest = ?");
    s.bind(1, digest);
    if (!s.step()) return std::nullopt;
    // The age counts from issue and is not extended by use. An expired row is removed when its
    // token is next presented.
    if (clock_.nowMs() - s.integer(1) >= kTokenLifetimeMs) {
        db_.prepare("DELETE FROM tokens WHERE digest = ?").bind(1, digest).run();
        return std::nullopt;
    }
    return s.integer(0);
}

// The shared lookup behind user() and userByPhone(), which take no lock themselves because it is
// taken here. `where` becomes part of the SQL text, so it must be a fixed string; values go in
// through `bind`.
std::optional<UserRecord> AccountStore::findUser(const char* where,
                                                 const std::function<void(Statement&)>& bind) {
    std::lock_guard lock(db_.mutex());
    auto s = db_.prepare(std::string(kUserColumns) + where);
    bind(s);
    if (!s.step()) return std::nullopt;
    return readUser(s);
}

std::optional<UserRecord> AccountStore::user(std::int64_t uid) {
    return findUser("WHERE u.uid = ?", [&](Statement& s) { s.bind(1, uid); });
}

std::optional<UserRecord> AccountStore::userByPhone(const std::string& phone) {
    return findUser("WHERE u.phone = ?", [&](Statement& s) { s.bind(1, phone); });
}

std::vector<UserRecord> AccountStore::allUsers() {
    std::lock_guard lock(db_.mutex());
    std::vector<UserRecord> users;
    auto s = db_.prepare(std::string(kUserColumns) + "ORDER BY u.uid");
    while (s.step())
        users.push_back(readUser(s));
    return users;
}

void AccountStore::deleteUser(std::int64_t uid) {
    std::lock_guard lock(db_.mutex());
    Transaction tx(db_);
    // The code table is keyed by phone and has no reference to users, so the number has to be read
    // before the user row is gone.
    auto phone = db_.prepare("SELECT phone FROM users WHERE uid = ?");
    phone.bind(1, uid);
    if (phone.step()) db_.prepare("DELETE FROM sms_code_digests WHERE phone = ?").bind(1, phone.text(0)).run();
    // Deleted explicitly, so the result does not depend on foreign key enforcement, which SQLite
    // switches per connection.
    db_.prepare("DELETE FROM tokens WHERE uid = ?").bind(1, uid).run();
    db_.prepare("DELETE FROM users WHERE uid = ?").bind(1, uid).run();
    tx.commit();
}

} // namespace lt::server
