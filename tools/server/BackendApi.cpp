#include "tools/server/BackendApi.h"

#include "tools/server/AccountStore.h"
#include "tools/server/Secrets.h"
#include "tools/server/SmsOutbox.h"
#include "tools/server/Throttle.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace lt::server {

namespace {

using nlohmann::json;

// Without `data` the key is left out of the envelope altogether, not sent as null.
Reply envelope(int code, const std::string& msg, const json* data = nullptr) {
    json j = {{"code", code}, {"msg", msg}};
    if (data) j["data"] = *data;
    return jsonReply(j);
}

Reply badRequest() {
    return envelope(BackendApi::kBadRequest, "请求参数错误");
}

// Mainland mobile numbers: eleven digits starting with 1. Anything else is refused before it reaches
// the outbox or the database.
bool isPhoneNumber(const std::string& phone) {
    return phone.size() == 11 && phone[0] == '1' &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The request's JSON object, or nullopt when the body is not one.
std::optional<json> parseObject(const std::string& body) {
    // The `false` turns off exceptions, so bad JSON comes back as a discarded value. Arrays and
    // bare values are refused as well, because field() looks members up by name.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// A string field of the request; nullopt when it is missing or not a string.
std::optional<std::string> field(const json& j, const char* name) {
    // Values are not converted: a "type" sent as the number 1 counts as missing, and only the
    // string "1" passes.
    const auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// The failures share one envelope code and differ only in their text. Callers handle Ok before
// coming here, so the default branch stands for Wrong.
Reply codeFailure(AccountStore::CodeCheck check) {
    switch (check) {
    case AccountStore::CodeCheck::Expired:
        return envelope(BackendApi::kWrongCode, "验证码已过期，请重新获取");
    case AccountStore::CodeCheck::Exhausted:
        return envelope(BackendApi::kWrongCode, "验证码错误次数过多，请重新获取");
    default:
        return envelope(BackendApi::kWrongCode, "验证码错误");
    }
}

} // namespace

BackendApi::BackendApi(AccountStore& accounts, SmsOutbox& outbox, Throttle& throttle,
                       std::optional<std::string> fixedCode)
    : accounts_(accounts), outbox_(outbox), throttle_(throttle), fixedCode_(std::move(fixedCode)) {}

Reply BackendApi::handle(const std::string& path, const std::string& body, const std::string& token,
                         const std::string& client) {
    if (path == "/send_code") return sendCode(body, client);
    if (path == "/code_register_login") return codeLogin(body);
    if (path == "/login") return passwordLogin(body, client);
    // The client keeps this path with a trailing blank but trims the URL before sending it.
    if (path == "/forget_password") return setPassword(body);

    const bool needsToken =
        path == "/user_home_page" || path == "/user_vision_labels" || path == "/user_write_off";
    if (!needsToken) return envelope(kNoSuchPath, "接口不存在");
    const auto uid = accounts_.uidForToken(token);
    if (!uid) return envelope(kUnauthorized, "登录已失效，请重新登录");
    if (path == "/user_home_page") return homePage(*uid);
    if (path == "/user_vision_labels") return visionLabels(*uid, body);
    return writeOff(*uid);
}

Reply BackendApi::sendCode(const std::string& body, const std::string& client) {
    const auto j = parseObject(body);
    if (!j) return badRequest();
    const auto phone = field(*j, "phone");
    const auto type = field(*j, "type");
    if (!phone || !type) return badRequest();
    if (!isPhoneNumber(*phone)) return envelope(kBadRequest, "手机号格式不正确");
    if (*type != "1" && *type != "2") return envelope(kBadRequest, "验证码类型错误");

    const CodePurpose purpose = *type == "1" ? CodePurpose::Login : CodePurpose::Password;
    // Every number may have a code a minute; the caps per client and overall stop one caller from
    // sending codes to many numbers.
    if (!throttle_.reserveSms(client)) return envelope(kTooFrequent, "验证码发送过于频繁，请稍后再试");
    const std::string code = fixedCode_.value_or(secrets::randomSmsCode());
    bool delivered = true;
    const auto issue = accounts_.issueCode(*phone, purpose, code, [&] {
        delivered = outbox_.send(*phone, code);
        return delivered;
    });
    if (!issue.issued) throttle_.releaseSms(client);
    if (!delivered) return envelope(kInternal, "短信发送失败，请稍后再试");
    if (!issue.issued)
        return envelope(kTooFrequent,
                        "验证码发送过于频繁，请" + std::to_string(issue.waitSeconds) + "秒后再试");
    return envelope(kOk, "验证码已发送");
}

Reply BackendApi::codeLogin(const std::string& body) {
    const auto j = parseObject(body);
    if (!j) return badRequest();
    const auto phone = field(*j, "phone");
    const auto code = field(*j, "code");
    if (!phone || !code) return badRequest();
    if (!isPhoneNumber(*phone)) return envelope(kBadRequest, "手机号格式不正确");

    // The code is consumed before ensureUser runs, so an account is created only for a number that
    // has just been proved.
    const auto check = accounts_.consumeCode(*phone, CodePurpose::Login, *code);
    if (check != AccountStore::CodeCheck::Ok) return codeFailure(check);
    const std::int64_t uid = accounts_.ensureUser(*phone);
    // deviceType is optional: a missing or non-string value leaves the stored one alone and does
    // not fail the login.
    if (const auto device = field(*j, "deviceType")) accounts_.setDeviceType(uid, *device);
    return loginReply(uid);
}

Reply BackendApi::passwordLogin(const std::string& body, const std::string& client) {
    const auto j = parseObject(body);
    if (!j) return badRequest();
    const auto phone = field(*j, "phone");
    const auto password = field(*j, "password");
    if (!phone || !password) return badRequest();

    // Failures are limited per number and per client, and the limit is checked before the costly
    // hash, so guessing neither finds a password nor ties up the hashing workers.
    const std::string number = isPhoneNumber(*phone) ? *phone : std::string();
    if (const auto wait = throttle_.loginWait(number, client); wait > 0)
        return envelope(kTooManyAttempts,
                        "密码错误次数过多，请" + std::to_string((wait + 59) / 60) + "分钟后再试");

    // One message for an unknown number, a number without password and a wrong password, so the
    // answer does not tell which numbers have accounts.
    const auto hash = number.empty() ? std::nullopt : accounts_.passwordHash(number);
    const auto uid = hash && secrets::verifyPassword(*hash, *password) ? accounts_.uidForPhone(number) : std::nullopt;
    if (!uid) {
        throttle_.loginFailed(number, client);
        return envelope(kWrongPassword, "手机号或密码错误");
    }
    throttle_.loginSucceeded(number);
    return loginReply(*uid);
}

// Password length is counted in bytes, so a character that takes three bytes in UTF-8 counts as
// three towards the limits.
Reply BackendApi::setPassword(const std::string& body) {
    const auto j = parseObject(body);
    if (!j) return badRequest();
    const auto phone = field(*j, "phone");
    const auto code = field(*j, "code");
    const auto password = field(*j, "password");
    if (!phone || !code || !password) return badRequest();
    if (!isPhoneNumber(*phone)) return envelope(kBadRequest, "手机号格式不正确");
    // Checked before the code is used up, so a refused password does not cost the user the code.
    if (password->size() < kMinPasswordBytes || password->size() > kMaxPasswordBytes)
        return envelope(kBadPassword, "密码长度应为6到64位");

    const auto check = accounts_.consumeCode(*phone, CodePurpose::Password, *code);
    if (check != AccountStore::CodeCheck::Ok) return codeFailure(check);
    // Hashing waits until the code has been accepted, so a wrong code does not cost a hash. If it
    // fails, the stored password and the sessions stay as they were.
    const auto hash = secrets::hashPassword(*password);
    if (!hash) return envelope(kInternal, "服务器繁忙，请稍后再试");
    // The code proves the number belongs to the caller, so a number without an account gets one.
    accounts_.setPassword(accounts_.ensureUser(*phone), *hash);
    return envelope(kOk, "密码设置成功");
}

Reply BackendApi::homePage(std::int64_t uid) {
    // The user can be deleted by another request after handle resolved the token, and this is then
    // answered like a stale token.
    const auto user = accounts_.user(uid);
    if (!user) return envelope(kUnauthorized, "登录已失效，请重新登录");
    // visionLabels is sent as a flag saying whether labels are stored, not as their text, and the
    // uid goes out as a string.
    const json data = {{"loginTime", user->loginTime},
                       {"createTime", user->createTime},
                       {"visionLabels", user->visionLabels.has_value()},
                       {"longOut", false},
                       {"uid", std::to_string(user->uid)},
                       {"phone", user->phone},
                       {"nickName", user->nickName}};
    return envelope(kOk, "成功", &data);
}

Reply BackendApi::visionLabels(std::int64_t uid, const std::string& body) {
    const auto j = parseObject(body);
    if (!j) return badRequest();
    const auto labels = field(*j, "visionLabels");
    // Empty labels are refused because any stored value, even an empty one, would make homePage
    // report them as present.
    if (!labels || labels->empty() || labels->size() > kMaxVisionLabelsBytes) return badRequest();
    accounts_.setVisionLabels(uid, *labels);
    return envelope(kOk, "提交成功");
}

// The user's tokens go with the account, including the one used for this call, so repeating the
// request gets kUnauthorized.
Reply BackendApi::writeOff(std::int64_t uid) {
    accounts_.deleteUser(uid);
    return envelope(kOk, "注销成功");
}

// The user is read before a token is issued, so an account deleted in the meantime ends in
// kInternal without a token being made.
Reply BackendApi::loginReply(std::int64_t uid) {
    const auto user = accounts_.user(uid);
    if (!user) return envelope(kInternal, "服务器繁忙，请稍后再试");
    const json data = {{"token", accounts_.issueToken(uid)},
                       {"uid", std::to_string(user->uid)},
                       {"phone", user->phone},
                       {"name", ""},
                       {"gender", ""},
                       {"age", ""},
                       {"headImg", ""},
                       {"nickName", user->nickName},
                       {"vipEndTime", ""}};
    return envelope(kOk, "登录成功", &data);
}

} // namespace lt::server
