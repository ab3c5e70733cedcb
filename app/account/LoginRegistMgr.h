#pragma once
// The signed-in user: sign-in from a login reply, automatic sign-in from the stored login record, and
// sign-out. The record lives in the protected store; a copy left in the plain preferences by an older
// build is moved there and deleted from the plain ones the first time it is read.
#include "app/utility/Singleton.h"

#include <filesystem>
#include <string>

class ProtectedStore;

class LoginRegistMgr : public Singleton<LoginRegistMgr> {
public:
    /// Key of the login record.
    static inline const std::string MyUserAutomaticLogin = "MyUserAutomaticLogin";

    /// Whether a user is signed in (GameStatic::IsLogin).
    bool IsMyUserInfoGameStatic() const;

    /// Signs the user in from the text of a successful login reply: uid, token and phone of its `data`
    /// (the backend's phone replaces the typed one), the record stored. False, and nothing changed, when
    /// the reply holds no login record.
    bool InitLoginRegist(const std::string& data);

    /// Signs the user out: not signed in, login record deleted, panel stack cleared, home page opened.
    /// The uid, token and phone keep their values until the next sign-in (the token is no longer sent).
    void DeleteMyUserInfoGameStatic();

    /// Signs in from the stored record when there is one (what construction does).
    void AutomaticLogin();

    /// The stored login record's text, migrating a plain copy first; empty when there is none.
    static std::string ReadRecord();
    /// Where the protected store lives: "protected" in the data folder (empty without one).
    static std::filesystem::path StoreFolder();

    /// Drops the instance so the next GetInstance constructs (and signs in automatically) again, as a new
    /// process would; for tests that start the app several times in one process.
    static void ResetInstance();

private:
    friend class Singleton<LoginRegistMgr>;
    LoginRegistMgr() { AutomaticLogin(); }
};
