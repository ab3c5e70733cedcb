#pragma once
// The login scene's request and response records. Requests are sent as JSON objects whose keys are the
// field names in declaration order, every value a string; responses are decoded leniently (a missing or
// non-string field reads as "").
#include <optional>
#include <string>

struct LoginRegistConfig {
    struct GetCodePlugin {
        std::string phone;
        std::string type; ///< "1" login/registration code, "2" password code
        std::string ToJson() const;
    };
    struct CodeLoginPlugin {
        std::string phone;
        std::string code;
        std::string userType = "2";
        std::string deviceType; ///< the device-information record as JSON text
        std::string ToJson() const;
    };
    struct PasswordLoginPlugin {
        std::string phone;
        std::string password;
        std::string userType = "2";
        std::string ToJson() const;
    };
    struct ModifyPasswordPlugin {
        std::string phone;
        std::string code;
        std::string password;
        std::string userType = "2";
        std::string ToJson() const;
    };
};

struct LoginRegistResult {
    std::string token, uid, phone, name, gender, age, headImg, nickName, vipEndTime;
};

struct LoginRegistData {
    LoginRegistResult data;
    /// Nothing when `text` is not a JSON object with a `data` object.
    static std::optional<LoginRegistData> FromJson(const std::string& text);
};

/// The stored login record: exactly the keys Uid, Token, Phone.
struct MyUserInfoGameStatic {
    std::string Uid, Token, Phone;
    std::string ToJson() const;
    static std::optional<MyUserInfoGameStatic> FromJson(const std::string& text);
};
