#pragma once

#include "tools/server/Reply.h"

#include <optional>
#include <string>

namespace lt::server {

class AccountStore;
class SmsOutbox;
class Throttle;

// The backend API under "/app". Every answer is HTTP 200 with the envelope {code, msg} and, where the
// operation returns something, a "data" object beside them.
class BackendApi {
public:
    static constexpr const char* kPrefix = "/app";

    // Envelope codes. 200 is success and 401 a missing or stale token, as the client expects;
    // the others are this server's failure codes.
    static constexpr int kOk = 200;
    static constexpr int kBadRequest = 400;
    static constexpr int kUnauthorized = 401;
    static constexpr int kNoSuchPath = 404;
    static constexpr int kInternal = 500;
    static constexpr int kWrongCode = 1001;
    static constexpr int kTooFrequent = 1002;
    static constexpr int kWrongPassword = 1003;
    static constexpr int kBadPassword = 1004;
    static constexpr int kTooManyAttempts = 1005;

    static constexpr size_t kMinPasswordBytes = 6;
    static constexpr size_t kMaxPasswordBytes = 64;
    static constexpr size_t kMaxVisionLabelsBytes = 256;

    // `fixedCode`, when set, replaces the random SMS codes (for scripted tests).
    BackendApi(AccountStore& accounts, SmsOutbox& outbox, Throttle& throttle, std::optional<std::string> fixedCode);

    // `path` is the request path below the prefix ("/login"); `token` the token header, empty when
    // absent; `client` the caller's address, which the login and SMS limits count by.
    Reply handle(const std::string& path, const std::string& body, const std::string& token,
                 const std::string& client);

private:
    Reply sendCode(const std::string& body, const std::string& client);
    Reply codeLogin(const std::string& body);
    Reply passwordLogin(const std::string& body, const std::string& client);
    Reply setPassword(const std::string& body);
    Reply homePage(std::int64_t uid);
    Reply visionLabels(std::int64_t uid, const std::string& body);
    Reply writeOff(std::int64_t uid);
    Reply loginReply(std::int64_t uid);

    AccountStore& accounts_;
    SmsOutbox& outbox_;
    Throttle& throttle_;
    std::optional<std::string> fixedCode_;
};

} // namespace lt::server
