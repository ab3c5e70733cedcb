// Talks real HTTP to a real lumitrek-server started on a free loopback port.
#include "tools/server/testing/ServerProcess.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <iterator>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

namespace {

using lt::testing::ServerProcess;
using nlohmann::json;
namespace fs = std::filesystem;

// Eleven digits, the length the server accepts. The malformed cases below show the ten digits of
// 1380013800 being refused.
constexpr const char* kPhone = "13800138000";

// One answer of the app API. The HTTP status and the envelope's own code are separate: refused app
// requests still arrive as HTTP 200 with another code in the body. A status of 0 means no complete
// reply was received, and body is then null.
struct ApiReply {
    int httpStatus = 0;
    json body;
    // The -999 stands for an object without a code. On a body that is not an object, such as the
    // null one after a failed transfer, value() throws, so check httpStatus first where a reply
    // may be missing.
    int code() const { return body.value("code", -999); }
    std::string msg() const { return body.value("msg", std::string()); }
};

// A fresh server with a client bound to it, so tests share no users, clock, rules or counters.
// process must stay declared before http: members are initialised in that order and http needs the
// port. They are destroyed in reverse, the client first.
class Server {
public:
    explicit Server(ServerProcess::Options options = {})
        : process(std::move(options)), http("127.0.0.1", process.port()) {}

    ApiReply post(const std::string& path, const std::string& body, const std::string& token = "") {
        httplib::Headers headers;
        // An empty token leaves the header out altogether, which is how the tests make an
        // anonymous request.
        if (!token.empty()) headers.emplace("X-Authorization-With", token);
        auto res = http.Post(path.c_str(), headers, body, "application/json; charset=utf-8");
        if (!res) return {};
        // With exceptions turned off, a body that is not JSON becomes a discarded value instead of
        // throwing here.
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    ApiReply api(const std::string& path, const json& body, const std::string& token = "") {
        return post("/app" + path, body.dump(), token);
    }
    // A null body means GET and anything else means POST, so a POST without content has to pass
    // json::object(), as the reset call does. The HTTP status is dropped. Tests that need it, for
    // a 404 or a 400, call http directly.
    json control(const std::string& path, const json& body = nullptr) {
        auto res = body.is_null() ? http.Get(("/__test/" + path).c_str())
                                  : http.Post(("/__test/" + path).c_str(), body.dump(), "application/json");
        return res ? json::parse(res->body, nullptr, false) : json();
    }
    // Moves the server's idea of time, so minutes and days pass without waiting. The answer is not
    // checked, and it needs a server started with test control on.
    void advanceClock(std::int64_t ms) { control("clock", {{"advance_ms", ms}}); }

    ApiReply sendCode(const std::string& phone, const std::string& type) {
        return api("/send_code", {{"phone", phone}, {"type", type}});
    }
    // Signs up or in by SMS code and returns the login data.
    json codeLogin(const std::string& phone) {
        // Type "1" is the code for signing in and "2" the one for setting a password. A number
        // gets one code per minute of either type, so a test that calls this twice for one phone
        // must advance the clock by 60'000 in between.
        EXPECT_EQ(sendCode(phone, "1").code(), 200);
        const auto code = process.lastCode(phone);
        EXPECT_TRUE(code.has_value());
        const auto r = api("/code_register_login", {{"phone", phone},
                                                    {"code", code.value_or("")},
                                                    {"userType", "2"},
                                                    {"deviceType", R"({"version":"软件版本号:1.0"})"}});
        // These checks do not stop the helper. After a failed login the caller gets an empty
        // object, or whatever data the reply held.
        EXPECT_EQ(r.code(), 200) << r.msg();
        return r.body.value("data", json::object());
    }

    ServerProcess process;
    httplib::Client http;
};

TEST(ServerProcessTest, AnnouncesAPortAndKeepsTestControlOffUnlessAsked) {
    ServerProcess::Options options;
    options.testControl = false;
    Server server(options);
    EXPECT_GT(server.process.port(), 0);
    EXPECT_EQ(server.process.baseUrl(), "http://127.0.0.1:" + std::to_string(server.process.port()));
    // With test control off, the control paths answer like unknown ones. The 200 from /service
    // just after shows that the 404 is not a server that answers nothing.
    auto res = server.http.Get("/__test/stats");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    res = server.http.Get("/service");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->get_header_value("Content-Type").find("text/html"), std::string::npos);
}

TEST(AccountTest, CodeSignUpThenPasswordLoginWithRecordFields) {
    Server server;
    const json data = server.codeLogin(kPhone);
    // contains() has to come first: data is const, and operator[] on a const json may not be used
    // with an absent key.
    for (const char* key :
         {"token", "uid", "phone", "name", "gender", "age", "headImg", "nickName", "vipEndTime"})
        EXPECT_TRUE(data.contains(key) && data[key].is_string()) << key;
    const std::string token = data.value("token", "");
    // The token is 64 lower-case hexadecimal digits. The token tests build a false one of the same
    // shape from this.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(data["phone"], kPhone);

    const json user = server.control(std::string("users?phone=") + kPhone);
    EXPECT_EQ(user["uid"], data["uid"]);
    EXPECT_EQ(user["deviceType"], R"({"version":"软件版本号:1.0"})");
    EXPECT_FALSE(user["hasPassword"].get<bool>());

    // A second code login finds the same account.
    server.advanceClock(60'000);
    EXPECT_EQ(server.codeLogin(kPhone)["uid"], data["uid"]);

    // Setting a password takes a code sent for that purpose and ends the existing sessions.
    server.advanceClock(60'000);
    ASSERT_EQ(server.sendCode(kPhone, "2").code(), 200);
    const std::string code = server.process.lastCode(kPhone).value();
    const std::string password = "秘密pass123";
    const auto set = server.api(
        "/forget_password", {{"phone", kPhone}, {"code", code}, {"password", password}, {"userType", "2"}});
    EXPECT_EQ(set.code(), 200) << set.msg();
    // The token from the first sign-up was valid until the password was set, so this 401 shows the
    // change ended it.
    EXPECT_EQ(server.api("/user_home_page", json::object(), token).code(), 401);

    const auto wrong =
        server.api("/login", {{"phone", kPhone}, {"password", "wrong-pass"}, {"userType", "2"}});
    EXPECT_NE(wrong.code(), 200);
    EXPECT_EQ(wrong.msg(), "手机号或密码错误");
    const auto unknown =
        server.api("/login", {{"phone", "13900000000"}, {"password", password}, {"userType", "2"}});
    // An unknown number and a wrong password give the same message, so the reply does not tell
    // whether a number has an account.
    EXPECT_EQ(unknown.msg(), wrong.msg());

    const auto login = server.api("/login", {{"phone", kPhone}, {"password", password}, {"userType", "2"}});
    ASSERT_EQ(login.code(), 200) << login.msg();
    const std::string newToken = login.body["data"]["token"];
    EXPECT_EQ(login.body["data"]["uid"], data["uid"]);
    EXPECT_EQ(server.api("/user_home_page", json::object(), newToken).code(), 200);

    // Neither the password nor a token is kept in the clear.
    std::string stored;
    for (const auto& entry : fs::directory_iterator(server.process.outboxPath().parent_path())) {
        // rfind with position 0 is a starts-with test. It takes in the database and files beside
        // it whose names begin the same way, since fresh data may sit in a companion file and not
        // yet in server.db itself.
        if (entry.path().filename().string().rfind("server.db", 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        stored.append(std::istreambuf_iterator<char>(in), {});
    }
    // Without this check the two searches below would pass on an empty string, for instance if the
    // database had another name.
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_EQ(stored.find(newToken), std::string::npos);
}

TEST(AccountTest, TokenPathsAnswerEnvelope401WithoutAValidToken) {
    Server server;
    const std::string token = server.codeLogin(kPhone)["token"];
    for (const char* path : {"/user_home_page", "/user_vision_labels", "/user_write_off"}) {
        // Three ways to be wrong: no header at all, the right shape but unknown, and a real token
        // with one character too many, which catches a comparison by prefix.
        for (const std::string& bad : {std::string(), std::string(64, 'a'), token + "0"}) {
            // The same body goes to all three paths. It is a valid vision form, so the refusal can
            // come only from the token.
            const auto r = server.api(path, {{"visionLabels", "a,b,男"}}, bad);
            EXPECT_EQ(r.httpStatus, 200) << path;
            EXPECT_EQ(r.code(), 401) << path << " token '" << bad << "'";
        }
    }
    // Tokens run out after thirty days.
    EXPECT_EQ(server.api("/user_home_page", json::object(), token).code(), 200);
    // The product is 2,592,000,000 ms, more than a 32-bit int holds, so the LL must stay on the
    // first factor to widen the whole multiplication.
    server.advanceClock(30LL * 24 * 3600 * 1000);
    EXPECT_EQ(server.api("/user_home_page", json::object(), token).code(), 401);
}

TEST(SmsCodeTest, OneCodePerNumberPerMinuteAndFiveMinutesOfLife) {
    ServerProcess::Options options;
    // A fixed code makes the outbox predictable, so its whole text can be compared below.
    options.fixedCode = "246810";
    Server server(options);
    ASSERT_EQ(server.sendCode(kPhone, "1").code(), 200);
    // The second request asks for the other type and is still refused: the minute is counted per
    // number, not per number and type.
    const auto again = server.sendCode(kPhone, "2");
    EXPECT_NE(again.code(), 200);
    EXPECT_NE(again.msg().find("频繁"), std::string::npos) << again.msg();
    EXPECT_EQ(server.sendCode("13900000000", "1").code(), 200) << "the limit is per number";

    std::ifstream outbox(server.process.outboxPath());
    const std::string lines((std::istreambuf_iterator<char>(outbox)), {});
    // One line per code sent, the number and the code parted by a space. The refused request left
    // no line, so three requests give two lines.
    EXPECT_EQ(lines, std::string(kPhone) + " 246810\n13900000000 246810\n");

    // The limit is probed from both sides: at 59 s a code is still refused, and one more second
    // makes the full 60 and lets it through. The refused attempt at 59 s does not start the minute
    // again.
    server.advanceClock(59'000);
    EXPECT_NE(server.sendCode(kPhone, "1").code(), 200);
    server.advanceClock(1'000);
    EXPECT_EQ(server.sendCode(kPhone, "1").code(), 200);

    // The new code expires five minutes after it was sent.
    server.advanceClock(5 * 60'000);
    const auto late =
        server.api("/code_register_login", {{"phone", kPhone}, {"code", "246810"}, {"userType", "2"}});
    EXPECT_NE(late.code(), 200);
    EXPECT_NE(late.msg().find("过期"), std::string::npos) << late.msg();
}

TEST(SmsCodeTest, CodesAreSingleUsePurposeBoundAndSurviveOnlyFewWrongGuesses) {
    Server server;
    // The device type is left out here, and the successful login below shows that the server does
    // not require it.
    auto login = [&](const std::string& phone, const std::string& code) {
        return server.api("/code_register_login", {{"phone", phone}, {"code", code}, {"userType", "2"}});
    };
    // A password code does not sign in.
    ASSERT_EQ(server.sendCode(kPhone, "2").code(), 200);
    // The code itself is right and fresh, so 1001 comes from its purpose alone. The same number
    // answers used, wrong and burnt codes below.
    EXPECT_EQ(login(kPhone, server.process.lastCode(kPhone).value()).code(), 1001);

    // Used once, a code is gone.
    const std::string other = "13700000000";
    ASSERT_EQ(server.sendCode(other, "1").code(), 200);
    const std::string code = server.process.lastCode(other).value();
    EXPECT_EQ(login(other, code).code(), 200);
    EXPECT_EQ(login(other, code).code(), 1001);

    // Five wrong guesses burn the code, so the right one no longer works.
    server.advanceClock(60'000);
    ASSERT_EQ(server.sendCode(other, "1").code(), 200);
    const std::string fresh = server.process.lastCode(other).value();
    // The real code is not known beforehand. If it happens to be 000000, the guesses use 111111,
    // so they are wrong in either case.
    const std::string wrongCode = fresh == "000000" ? "111111" : "000000";
    for (int i = 0; i < 5; ++i) {
        const auto r = login(other, wrongCode);
        EXPECT_EQ(r.code(), 1001);
        EXPECT_FALSE(r.msg().empty());
    }
    // fresh was never used and no time has passed since it was sent, so the five failures are what
    // makes it useless.
    EXPECT_EQ(login(other, fresh).code(), 1001);
}

TEST(AccountTest, MalformedRequestsAreRefusedWithAMessage) {
    Server server;
    struct Case {
        std::string path;
        std::string body;
    };
    // The bodies are raw strings, so \n in one of them stays a JSON escape and becomes a real line
    // break once the server decodes it. Accepted, such a phone would add a line of its own to the
    // outbox, which is written line by line.
    const std::vector<Case> cases = {
        {"/send_code", "not json"},
        {"/send_code", R"(["phone"])"},
        {"/send_code", R"({"phone":"13800138000"})"},
        {"/send_code", R"({"phone":13800138000,"type":"1"})"},
        {"/send_code", R"({"phone":"1380013800","type":"1"})"},
        {"/send_code", R"({"phone":"13800138000\n999999","type":"1"})"},
        {"/send_code", R"({"phone":" 13800138000","type":"1"})"},
        {"/send_code", R"({"phone":"13800138000","type":"3"})"},
        {"/code_register_login", R"({"phone":"13800138000"})"},
        {"/login", ""},
        {"/forget_password", R"({"phone":"13800138000","code":"123456","password":"short"})"},
        {"/forget_password ", R"({"phone":"13800138000","code":"123456","password":"long-enough"})"},
        {"/no_such_path", "{}"},
    };
    for (const auto& c : cases) {
        // post and not api, because api would serialise a json value and could not send text that
        // is not JSON, or nothing at all.
        const auto r = server.post("/app" + c.path, c.body);
        EXPECT_EQ(r.httpStatus, 200) << c.path << " " << c.body;
        EXPECT_NE(r.code(), 200) << c.path << " " << c.body;
        EXPECT_FALSE(r.msg().empty()) << c.path << " " << c.body;
    }
    // The file is absent, not merely empty, until a first code is sent, so its existence alone
    // would show that one of the requests got through.
    EXPECT_FALSE(fs::exists(server.process.outboxPath())) << "nothing may reach the outbox";
}

TEST(AccountTest, VisionFormIsStoredAndReportedByHomeData) {
    Server server;
    const std::string token = server.codeLogin(kPhone)["token"];
    auto home = server.api("/user_home_page", json::object(), token);
    ASSERT_EQ(home.code(), 200);
    // Home data says whether a form was stored, as a boolean. The text itself is compared at the
    // end through the control interface.
    EXPECT_FALSE(home.body["data"]["visionLabels"].get<bool>());
    EXPECT_TRUE(home.body["data"]["loginTime"].is_number_integer());
    EXPECT_TRUE(home.body["data"]["createTime"].is_number_integer());
    EXPECT_EQ(home.body["data"]["phone"], kPhone);
    EXPECT_FALSE(home.body["data"]["nickName"].get<std::string>().empty());

    // An empty form is refused rather than taken as a way to clear the labels.
    EXPECT_NE(server.api("/user_vision_labels", {{"visionLabels", ""}}, token).code(), 200);
    EXPECT_EQ(server.api("/user_vision_labels", {{"visionLabels", "弱视,5岁,男"}}, token).code(), 200);
    home = server.api("/user_home_page", json::object(), token);
    EXPECT_TRUE(home.body["data"]["visionLabels"].get<bool>());
    EXPECT_EQ(server.control(std::string("users?phone=") + kPhone)["visionLabels"], "弱视,5岁,男");
}

TEST(AccountTest, CancellationDeletesTheUserAndTheirTokens) {
    Server server;
    // Two logins of one number give two live tokens, so the test can tell deleting all of a user's
    // sessions from deleting the one that made the request.
    const json first = server.codeLogin(kPhone);
    server.advanceClock(60'000);
    const std::string second = server.codeLogin(kPhone)["token"];
    server.codeLogin("13700000000");

    // The body is empty: the token alone says whose account to delete.
    EXPECT_EQ(server.post("/app/user_write_off", "", first["token"]).code(), 200);
    for (const std::string& token : {first["token"].get<std::string>(), second})
        EXPECT_EQ(server.api("/user_home_page", json::object(), token).code(), 401);
    auto res = server.http.Get((std::string("/__test/users?phone=") + kPhone).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(server.control("users").size(), 1u) << "other users stay";

    // The number can sign up again, as a new account.
    server.advanceClock(60'000);
    // The number is the same but the uid differs, so nothing can tie the new account to data kept
    // under the old one. The minute added above keeps the code limit out of the way.
    EXPECT_NE(server.codeLogin(kPhone)["uid"], first["uid"]);
}

// Encodes as a web form does: letters, digits and - _ . ~ stay, a space becomes +, and other bytes
// become % with two hexadecimal digits. A literal + therefore turns into %2B and cannot be
// mistaken for a space.
std::string urlEscape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: isalnum is undefined for negative values, and a signed shift
    // would give a negative index. For the byte 0xE7, c >> 4 is 14 and c & 15 is 7, giving %E7.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

TEST(LogServiceTest, ReportsAreStoredExactlyAsSent) {
    Server server;
    // The values hold what a careless parser would damage: an empty value, separators inside a
    // value, a plus sign, line breaks, and a %zz that must come through as text, which a second
    // round of decoding could spoil.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"Phone", ""},
        {"SceneName", "HomePage"},
        {"Message", "空引用 & a=b #1 100% + plus"},
        {"StackTrace", "at Foo()\nat Bar() %zz"},
        {"VersionOS", "用户手机:\n软件名称:Lumitrek\n支持的渲染目标数量:8"},
    };
    // The version has to come first. The same parameter placed last is answered with 400 further
    // down.
    std::string query = "APIVersion=0.6.0&";
    for (size_t i = 0; i < fields.size(); ++i)
        query += (i ? "&" : "") + fields[i].first + "=" + urlEscape(fields[i].second);
    // The query is escaped here already; the client must send it as it is.
    server.http.set_url_encode(false);
    auto res = server.http.Get(("/logstores/quarn/track?" + query).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // A query not opened by the API version is not a report.
    res = server.http.Get("/logstores/quarn/track?Message=x&APIVersion=0.6.0");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);

    const json reports = server.control("reports");
    // Exactly one report: the refused query was not stored either.
    ASSERT_EQ(reports.size(), 1u);
    for (const auto& [key, value] : fields)
        EXPECT_EQ(reports[0][key], value) << key;
}

// Gives each test its own server with a small content tree. The folder above the content root
// holds a file with known text, so a leak can be recognised by its body.
class StaticContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path root = server.process.contentDir();
        fs::create_directories(root / "Lumitrek" / "Texture");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a request can read it. Its ten digits equal their own offsets, which makes the
        // expected ranges easy to check.
        std::ofstream(root / "Lumitrek" / "Texture" / "a.png", std::ios::binary) << "0123456789";
        std::ofstream(root / "Lumitrek" / "empty.txt");
        // One link inside the root and one out of it, to the folder that holds the database and outbox.
        fs::create_symlink(root / "Lumitrek" / "Texture" / "a.png", root / "Lumitrek" / "alias.png");
        fs::create_symlink(root.parent_path(), root / "Lumitrek" / "out");
        // No code is sent in these tests, so the outbox has to be made by hand. Without it, the
        // paths leading there would give 404 simply because nothing exists.
        std::ofstream(server.process.outboxPath()) << "secret";
    }

    Server server;
};

TEST_F(StaticContentTest, ServesFilesWithTypesAndRanges) {
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    // The file has 10 bytes, offsets 0 to 9. A suffix of 3 starts at 10 - 3 = 7, an end of 100 is
    // cut to 9, and a start of 10 lies past the end and gives 416 with the size. Two ranges at
    // once are answered with the whole file and 200.
    const std::vector<Case> cases = {
        {"", 200, "0123456789", ""},
        {"bytes=0-", 206, "0123456789", "bytes 0-9/10"},
        {"bytes=2-5", 206, "2345", "bytes 2-5/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=8-100", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
        {"bytes=0-1,4-5", 200, "0123456789", ""},
        // The HTTP library refuses headers it cannot parse before any handler runs.
        {"bytes=5-2", 416, "", ""},
        {"items=0-1", 416, "", ""},
    };
    for (const auto& c : cases) {
        httplib::Headers headers;
        if (!c.range.empty()) headers.emplace("Range", c.range);
        // The link that stays inside the root has to behave just like the file it points to,
        // ranges included.
        for (const char* path : {"/Lumitrek/Texture/a.png", "/Lumitrek/alias.png"}) {
            const auto res = server.http.Get(path, headers);
            ASSERT_TRUE(res) << c.range;
            EXPECT_EQ(res->status, c.status) << path << " " << c.range;
            EXPECT_EQ(res->get_header_value("Content-Range"), c.contentRange) << c.range;
            if (c.status != 416) {
                EXPECT_EQ(res->body, c.body) << c.range;
                EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
            }
        }
    }
    const auto empty = server.http.Get("/Lumitrek/empty.txt");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 200);
    EXPECT_EQ(empty->body, "");
    EXPECT_EQ(empty->get_header_value("Content-Type"), "text/plain; charset=utf-8");
}

TEST_F(StaticContentTest, NothingOutsideTheRootAndNothingMissing) {
    // The outbox path is used below as an absolute path in the URL, once with a plain second slash
    // and once with that slash as %2F. substr(1) drops the path's own leading slash so that it is
    // not doubled.
    const std::string outbox = server.process.outboxPath().string();
    for (const std::string& path :
         {std::string("/Lumitrek/missing.png"), std::string("/Lumitrek/Texture"),
          std::string("/Lumitrek/Texture/"), std::string("/../outbox.txt"),
          std::string("/Lumitrek/../../outbox.txt"), std::string("/%2e%2e/outbox.txt"),
          std::string("/Lumitrek/%2E%2E/%2E%2E/outbox.txt"), std::string("/Lumitrek/out/outbox.txt"),
          "/" + outbox, "/%2F" + outbox.substr(1)}) {
        const auto res = server.http.Get(path.c_str());
        ASSERT_TRUE(res) << path;
        // Paths that lead outside get the same 404 as a missing file, so the answer does not
        // reveal what exists there. Folders get it too, with or without the final slash.
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    }
}

TEST(FaultTest, StatusDropDelayAndCountersApplyAsRuled) {
    Server server;
    std::ofstream(server.process.contentDir() / "big.bin", std::ios::binary) << std::string(5000, 'x');

    // Rules match by the start of the path: /big applies to /big.bin and /app/ to /app/send_code.
    // Several rules go in as an array, while a single one may be a plain object, as further down.
    server.control("faults", json::array({{{"path", "/big"}, {"status", 503}, {"body", "busy"}, {"count", 1}},
                                          {{"path", "/app/"}, {"drop_after_bytes", 7}, {"count", 1}}}));
    auto res = server.http.Get("/big.bin");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(res->body, "busy");
    res = server.http.Get("/big.bin");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << "the rule was for one request";
    EXPECT_EQ(res->body.size(), 5000u);

    // httpStatus is compared because a cut reply leaves a null body, on which code() would throw.
    EXPECT_EQ(server.sendCode(kPhone, "1").httpStatus, 0) << "the reply was cut short";
    // Another number is used, so the limit of one code per minute cannot interfere, whether or not
    // the cut request took effect.
    EXPECT_EQ(server.sendCode("13900000000", "1").code(), 200);

    // A dropped body stops after exactly the given bytes although the length announced all of it.
    server.control("faults", {{"path", "/big.bin"}, {"drop_after_bytes", 1000}});
    for (int i = 0; i < 2; ++i) {
        std::string received;
        std::string announced;
        // A plain Get would return nothing for a broken transfer. The two callbacks see the header
        // and then the data as it comes in, so the bytes that did arrive can be counted. Returning
        // true keeps the transfer going.
        const auto cut = server.http.Get(
            "/big.bin",
            [&](const httplib::Response& r) {
                announced = r.get_header_value("Content-Length");
                return true;
            },
            [&](const char* data, size_t n) {
                received.append(data, n);
                return true;
            });
        EXPECT_FALSE(cut);
        EXPECT_EQ(announced, "5000");
        EXPECT_EQ(received, std::string(1000, 'x')) << "without a count the rule stays";
    }

    // A delayed reply outlasts a short client timeout.
    server.control("faults", {{"path", "/service"}, {"delay_ms", 3000}});
    httplib::Client impatient("127.0.0.1", server.process.port());
    // The arguments are seconds and microseconds, so this waits 0.3 s against a delay of 3 s. A
    // separate client keeps the short timeout away from the requests that follow.
    impatient.set_read_timeout(0, 300'000);
    EXPECT_FALSE(impatient.Get("/service"));

    const json stats = server.control("stats");
    // Four: the 503, the full answer and the two cut ones. Requests hit by a rule are counted as
    // well, including the one to /service whose client gave up.
    EXPECT_EQ(stats["/big.bin"], 4);
    EXPECT_EQ(stats["/app/send_code"], 2);
    EXPECT_EQ(stats["/service"], 1);
    EXPECT_FALSE(stats.contains("/__test/faults")) << "control requests are not counted";

    server.control("reset", json::object());
    EXPECT_TRUE(server.control("stats").empty());
    res = server.http.Get("/big.bin");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.size(), 5000u) << "reset removes the rules";

    // A status answer may name where to go instead (a redirect the client sees as the server's own).
    server.control("faults", {{"path", "/service"}, {"status", 307}, {"location", "/elsewhere"}, {"count", 1}});
    res = server.http.Get("/service");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 307);
    EXPECT_EQ(res->get_header_value("Location"), "/elsewhere");

    // Refused are a path without its leading slash, a location without a status, a location that
    // is not a string, and line breaks in header values. As JSON escapes these decode to real line
    // breaks, which would start a header of their own in the reply.
    for (const char* rule : {R"({"path":"nope"})", R"({"path":"/a","status":307,"location":"/x\r\nSet-Cookie: a=b"})",
                             R"({"path":"/a","location":"/x"})", R"({"path":"/a","status":200,"location":7})",
                             R"({"path":"/a","status":200,"content_type":"text/plain\nX-Evil: 1"})"}) {
        auto refused = server.http.Post("/__test/faults", rule, "application/json");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 400) << rule;
    }
}

} // namespace

// A test process that dies without cleaning up must not leave its server behind (a test runner would
// otherwise wait on the server forever).
// An exited process whose new parent has not reaped it yet (in a container, nothing may ever reap it).
static bool processIsZombie(int pid) {
    // If the process is gone or the system has no /proc, the stream does not open, the text stays
    // empty and the answer is false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The line reads like "42 (name) Z 1", and the name may itself hold spaces or brackets. The
    // last closing bracket is therefore the fixed point, and the state letter stands two
    // characters after it.
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

TEST(ServerProcessTest, ServerGoesAwayWhenItsStarterDies) {
    // The child starts the server and reports its port and process id through this pipe. The
    // parent then kills the child outright, so no destructor can stop the server and it has to
    // notice by itself.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        auto* server = new lt::testing::ServerProcess(); // never destroyed: the process is killed
        const int ids[2] = {server->port(), server->pid()};
        if (::write(fds[1], ids, sizeof ids) != sizeof ids) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    int ids[2] = {0, 0};
    // Waits until the child has written. The parent's own write end is closed by now, so when no
    // writer is left read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(fds[0], ids, sizeof ids), ssize_t(sizeof ids));
    ::close(fds[0]);
    httplib::Client before("127.0.0.1", ids[0]);
    // The server has to be up first, or its absence later would prove nothing.
    ASSERT_TRUE(before.Get("/service"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Watched by its process, not its port: once free, the port may at once belong to another test's server,
    // and asking that one would disturb its counts.
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) { // bounded poll for the server to notice, up to 10 s
        // Signal 0 delivers nothing and only checks that the process exists. ESRCH is required
        // because kill can also fail for lack of permission, with the process still running. A
        // zombie still counts as existing here, hence the second test.
        gone = (::kill(ids[1], 0) != 0 && errno == ESRCH) || processIsZombie(ids[1]);
        if (!gone) ::usleep(100000);
    }
    EXPECT_TRUE(gone);
}
