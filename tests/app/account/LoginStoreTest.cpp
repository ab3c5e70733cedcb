// The login record in the protected store: sealed on disk, owner-only files, migration of a plain copy,
// automatic sign-in and sign-out.
#include "tests/app/account/AccountFixture.h"

#include "app/account/AccountUi.h"
#include "app/account/ProtectedStore.h"
#include "engine/storage/Preferences.h"

#include <sys/stat.h>

namespace {
// Returns the nine permission bits, or -1 when stat fails, so a missing file cannot pass for one
// with mode 0600.
int Mode(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}
// The same user in two shapes: this is the stored record with its own key names, and kReply is the
// backend's answer. The values must stay equal, since tests sign in with one and expect the
// other's values.
const std::string kRecord = R"({"Uid":"42","Token":"f00dfeedcafe","Phone":"13700001111"})";
const std::string kReply =
    R"({"code":200,"data":{"token":"f00dfeedcafe","uid":"42","phone":"13700001111","nickName":"x"}})";
} // namespace

// Boots without signing in. LoginRegistMgr reads the stored record when GetInstance creates it, so
// a test must prepare the preferences or the store before its first call.
struct LoginStore : AccountFixture {
    void SetUp() override {
        AccountFixture::SetUp();
        Boot();
    }
};

TEST_F(LoginStore, SignInSealsTheRecordInOwnerOnlyFiles) {
    ASSERT_TRUE(LoginRegistMgr::GetInstance()->InitLoginRegist(kReply));
    ProtectedStore store(LoginRegistMgr::StoreFolder());
    const std::string sealed = ReadFile(store.EntryFile(LoginRegistMgr::MyUserAutomaticLogin));
    ASSERT_FALSE(sealed.empty());
    // Searches the raw file for the phone, the token and a key name; finding any of them would
    // mean the record was written as readable text.
    for (const char* secret : {"13700001111", "f00dfeedcafe", "Token"})
        EXPECT_EQ(sealed.find(secret), std::string::npos) << secret;
    EXPECT_EQ(Mode(store.KeyFile()), 0600);
    EXPECT_EQ(Mode(store.EntryFile(LoginRegistMgr::MyUserAutomaticLogin)), 0600);
    EXPECT_EQ(Mode(store.Folder()), 0700);
    EXPECT_FALSE(App().prefs->hasKey(LoginRegistMgr::MyUserAutomaticLogin));

    // A new process signs in from it.
    GameStatic::ResetToDefaults();
    // Both resets are needed to imitate a restart: leftover GameStatic values or the old manager
    // would make the checks pass without reading the store.
    LoginRegistMgr::ResetInstance();
    EXPECT_TRUE(LoginRegistMgr::GetInstance()->IsMyUserInfoGameStatic());
    EXPECT_EQ(GameStatic::User_uid, "42");
    EXPECT_EQ(GameStatic::User_phone, "13700001111");
}

TEST_F(LoginStore, PlainRecordIsMovedIntoTheProtectedStore) {
    App().prefs->setString(LoginRegistMgr::MyUserAutomaticLogin, kRecord);
    // Creating the manager is enough to trigger the move; no other call is needed.
    LoginRegistMgr::GetInstance();
    EXPECT_TRUE(GameStatic::IsLogin);
    EXPECT_EQ(GameStatic::User_token, "f00dfeedcafe");
    EXPECT_FALSE(App().prefs->hasKey(LoginRegistMgr::MyUserAutomaticLogin));
    EXPECT_EQ(ProtectedStore(LoginRegistMgr::StoreFolder()).Get(LoginRegistMgr::MyUserAutomaticLogin), kRecord);
    // The preferences database no longer holds it either.
    EXPECT_EQ(ReadFile(App().prefs->file()).find("f00dfeedcafe"), std::string::npos);
}

TEST_F(LoginStore, DamagedOrForeignSealedFilesReadAsTourist) {
    ProtectedStore store(LoginRegistMgr::StoreFolder());
    // A second valid entry in the same store, used below as the foreign one.
    ASSERT_TRUE(store.Set("Other", kRecord));
    ASSERT_TRUE(store.Set(LoginRegistMgr::MyUserAutomaticLogin, kRecord));
    std::string bytes = ReadFile(store.EntryFile(LoginRegistMgr::MyUserAutomaticLogin));
    // Flips one bit in the middle and keeps the length, so the damage can be noticed only from the
    // content.
    bytes[bytes.size() / 2] ^= 1;
    std::ofstream(store.EntryFile(LoginRegistMgr::MyUserAutomaticLogin), std::ios::binary) << bytes;
    // A damaged entry yields no value at all, rather than altered text.
    EXPECT_FALSE(store.Get(LoginRegistMgr::MyUserAutomaticLogin));
    // Another entry's sealed bytes copied over this one do not open as it.
    std::filesystem::copy_file(store.EntryFile("Other"), store.EntryFile(LoginRegistMgr::MyUserAutomaticLogin),
                               std::filesystem::copy_options::overwrite_existing);
    // These bytes open under the name "Other", so the refusal shows that a sealed entry is tied to
    // its name.
    EXPECT_FALSE(store.Get(LoginRegistMgr::MyUserAutomaticLogin));
    LoginRegistMgr::GetInstance();
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_FALSE(store.Set("../escape", "x")) << "entry names cannot leave the folder";

    // A key file others could read is narrowed back to the owner.
    ::chmod(store.KeyFile().c_str(), 0644);
    ProtectedStore again(LoginRegistMgr::StoreFolder());
    // Reading the entry also shows that the key itself was kept: a new key could not open what the
    // old one sealed.
    EXPECT_EQ(again.Get("Other"), kRecord);
    EXPECT_EQ(Mode(store.KeyFile()), 0600);
}

TEST_F(LoginStore, SignOutForgetsTheRecordButKeepsThePhoneForTheServiceLink) {
    ASSERT_TRUE(LoginRegistMgr::GetInstance()->InitLoginRegist(kReply));
    // Removes the stored record and clears the login flag but leaves User_phone, which the link
    // below still needs.
    LoginRegistMgr::GetInstance()->DeleteMyUserInfoGameStatic();
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_EQ(LoginRegistMgr::ReadRecord(), "");
    EXPECT_EQ(GameStatic::User_phone, "13700001111");
    EXPECT_EQ(AccountUi::ServiceLink(App().settings.ServiceUrl, GameStatic::User_phone),
              App().settings.ServiceUrl + "?customer_channel=sgn:13700001111");
    // Without a phone the address comes back unchanged, with no empty query parameter.
    EXPECT_EQ(AccountUi::ServiceLink("https://s.example/kf", ""), "https://s.example/kf");
    AccountUi::OpenCustomerService();
    EXPECT_TRUE(LogContains("?customer_channel=sgn:13700001111"));

    // After a simulated restart the manager finds no record, so the sign-out holds beyond the
    // running process.
    LoginRegistMgr::ResetInstance();
    GameStatic::ResetToDefaults();
    LoginRegistMgr::GetInstance();
    EXPECT_FALSE(GameStatic::IsLogin);
}

TEST_F(LoginStore, ReplyWithoutLoginRecordSignsNobodyIn) {
    // The replies fail at successive depths: no text, an array instead of an object, no data, and
    // data that is a string. Code 200 alone therefore does not sign anyone in.
    for (const char* reply : {"", "[]", R"({"code":200})", R"({"code":200,"data":"x"})"}) {
        EXPECT_FALSE(LoginRegistMgr::GetInstance()->InitLoginRegist(reply)) << reply;
        EXPECT_FALSE(GameStatic::IsLogin);
    }
}
