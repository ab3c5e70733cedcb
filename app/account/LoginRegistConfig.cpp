/*
 * Turns the login requests into JSON text and reads login replies and the stored login record
 * back. Writing uses ordered JSON so that keys keep the order in which they are assigned. Reading
 * doesn't throw on malformed text: a wrong outer shape gives no record, while a wrong single field
 * gives an empty string.
 */
#include "app/account/LoginRegistConfig.h"

#include <nlohmann/json.hpp>

namespace {
using Ordered = nlohmann::ordered_json;

// Only JSON strings are taken: "age": "18" reads as "18", but "age": 18 reads as "", just like a
// missing key. The type test comes before get, which would throw on a number.
std::string Str(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::string LoginRegistConfig::GetCodePlugin::ToJson() const {
    Ordered j;
    j["phone"] = phone;
    j["type"] = type;
    return j.dump();
}

std::string LoginRegistConfig::CodeLoginPlugin::ToJson() const {
    // Assignment order is output order here: phone, code, userType, deviceType. A plain
    // nlohmann::json would sort the keys and put code first.
    Ordered j;
    j["phone"] = phone;
    j["code"] = code;
    j["userType"] = userType;
    j["deviceType"] = deviceType;
    return j.dump();
}

std::string LoginRegistConfig::PasswordLoginPlugin::ToJson() const {
    Ordered j;
    j["phone"] = phone;
    j["password"] = password;
    j["userType"] = userType;
    return j.dump();
}

std::string LoginRegistConfig::ModifyPasswordPlugin::ToJson() const {
    Ordered j;
    j["phone"] = phone;
    j["code"] = code;
    j["password"] = password;
    j["userType"] = userType;
    return j.dump();
}

std::optional<LoginRegistData> LoginRegistData::FromJson(const std::string& text) {
    // The false argument turns off parse exceptions; malformed text gives a discarded value, which
    // fails the is_object test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto d = j.find("data");
    // A data member that is missing, null or an array gives nothing, but an empty object is
    // accepted and leaves every field "".
    if (d == j.end() || !d->is_object()) return std::nullopt;
    LoginRegistData out;
    LoginRegistResult& r = out.data;
    r.token = Str(*d, "token");
    r.uid = Str(*d, "uid");
    r.phone = Str(*d, "phone");
    r.name = Str(*d, "name");
    r.gender = Str(*d, "gender");
    r.age = Str(*d, "age");
    r.headImg = Str(*d, "headImg");
    r.nickName = Str(*d, "nickName");
    r.vipEndTime = Str(*d, "vipEndTime");
    return out;
}

std::string MyUserInfoGameStatic::ToJson() const {
    Ordered j;
    // These capitalised keys must match the ones FromJson looks up below, or a stored record would
    // read back as empty strings.
    j["Uid"] = Uid;
    j["Token"] = Token;
    j["Phone"] = Phone;
    return j.dump();
}

std::optional<MyUserInfoGameStatic> MyUserInfoGameStatic::FromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    return MyUserInfoGameStatic{Str(j, "Uid"), Str(j, "Token"), Str(j, "Phone")};
}
