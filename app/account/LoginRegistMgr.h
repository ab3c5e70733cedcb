#pragma once
// The signed-in user's record: sign-in, automatic sign-in and sign-out.
#include "app/core/Singleton.h"

#include <string>

class LoginRegistMgr : public Singleton<LoginRegistMgr> {
public:
    /// Stored-preference key of the login record.
    static inline const std::string MyUserAutomaticLogin = "MyUserAutomaticLogin";

    /// Signs the user out: not signed in, login record deleted, panel stack cleared, home page opened.
    /// The uid, token and phone keep their values until the next sign-in (the token is no longer sent).
    void DeleteMyUserInfoGameStatic();
};
