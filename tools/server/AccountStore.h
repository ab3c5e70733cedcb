#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lt::server {

class ServerClock;
class SqliteDb;
class Statement;

// What "/send_code" was asked for; a code only opens the operation it was sent for.
enum class CodePurpose { Login = 1, Password = 2 };

struct UserRecord {
    std::int64_t uid = 0;
    std::string phone;
    bool hasPassword = false;
    std::optional<std::string> visionLabels;
    std::string deviceType;
    std::string nickName;
    std::int64_t createTime = 0;
    std::int64_t loginTime = 0;
    std::int64_t tokenCount = 0;
};

// Users, their access tokens and the SMS codes (as keyed digests), all in SQLite. Every method is one locked unit, so
// the API threads see each operation whole.
class AccountStore {
public:
    static constexpr std::int64_t kCodeLifetimeMs = 5 * 60 * 1000;
    static constexpr std::int64_t kCodeIntervalMs = 60 * 1000;
    static constexpr std::int64_t kTokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;
    // Wrong guesses a code survives; six digits must not be guessable within its lifetime.
    static constexpr int kMaxCodeAttempts = 5;

    AccountStore(SqliteDb& db, const ServerClock& clock);

    struct CodeIssue {
        bool issued = false;
        std::int64_t waitSeconds = 0; // when refused: seconds until the next code may be sent
    };
    // Records a new code for the phone unless one was sent less than a minute ago. `deliver` runs
    // inside the same transaction; when it fails nothing is recorded.
    CodeIssue issueCode(const std::string& phone, CodePurpose purpose, const std::string& code,
                        const std::function<bool()>& deliver);

    enum class CodeCheck { Ok, Wrong, Expired, Exhausted };
    // Uses up the code on success; a wrong guess counts towards kMaxCodeAttempts.
    CodeCheck consumeCode(const std::string& phone, CodePurpose purpose, const std::string& code);

    // The user of that phone, created on first use.
    std::int64_t ensureUser(const std::string& phone);
    std::optional<std::int64_t> uidForPhone(const std::string& phone);
    std::optional<std::string> passwordHash(const std::string& phone);
    // Replaces the password and ends every session of the user.
    void setPassword(std::int64_t uid, const std::string& hash);
    void setDeviceType(std::int64_t uid, const std::string& deviceType);
    void setVisionLabels(std::int64_t uid, const std::string& labels);

    // A fresh token for the user; the login time is updated with it.
    std::string issueToken(std::int64_t uid);
    std::optional<std::int64_t> uidForToken(const std::string& token);

    std::optional<UserRecord> user(std::int64_t uid);
    std::optional<UserRecord> userByPhone(const std::string& phone);
    std::vector<UserRecord> allUsers();
    // Removes the user with their tokens and any pending code.
    void deleteUser(std::int64_t uid);

private:
    std::optional<UserRecord> findUser(const char* where, const std::function<void(Statement&)>& bind);

    SqliteDb& db_;
    const ServerClock& clock_;
    // Key of the stored code digests; it lives only in this process.
    std::string codeKey_;
};

} // namespace lt::server
