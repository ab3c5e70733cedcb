// The backend client against the real reference server: envelope codes, the token header, the no-network
// panel, transport failures and the token kept out of the log.
#include "NetFixture.h"

#include "app/net/HttpWeb.h"
#include "app/net/HttpsConfig.h"
#include "app/net/TokenRedaction.h"

#include <fstream>

using HttpWebTest = NetFixture;

namespace {
// Sends requests through HttpWeb from the booted app and checks what a caller gets back: a
// callback, a tip, a panel or nothing. Probe builds a request whose callbacks count into an
// Outcome; a test then waits until a count moves or, where the login may have expired, the login
// panel shows, because that path runs neither callback. Fault rules script the server's replies,
// and its hit counts prove what was really sent. The last two tests need no app and check how
// reply text is cut and stripped of tokens.
struct Outcome {
    int success = 0;
    int fail = 0;
    std::string text;
};

// The callbacks hold out by reference, so the Outcome must outlive the request: wait for its end
// before out leaves scope. popup asks for the waiting overlay.
HttpFromConfigPtr Probe(const std::string& path, const std::string& body, Outcome& out, bool popup = true) {
    return std::make_shared<HttpFromConfig>(
        "探测", path, HttpUploadStream::Json(body), popup,
        [&out](HttpFromConfig& c) {
            ++out.success;
            out.text = c.TextContent;
        },
        [&out](HttpFromConfig&) { ++out.fail; });
}
} // namespace

TEST_F(HttpWebTest, EnvelopeCodeDecidesBetweenSuccessLoginExpiryAndFailure) {
    Boot();
    enum Result { Ok, Expired, Failed };
    struct Case {
        const char* name;
        int status;
        std::string body;
        Result result;
        std::string tip;
        bool popup = true;
    } cases[] = {
        {"code 0", 200, R"({"code":0,"msg":""})", Ok, ""},
        {"code 200 without data", 200, R"({"code":200,"msg":"成功"})", Ok, ""},
        {"code 401", 200, R"({"code":401,"msg":"请登录"})", Expired, ""},
        {"code -1", 200, R"({"code":-1,"msg":"过期"})", Expired, ""},
        {"other code shows msg", 200, R"({"code":1001,"msg":"验证码错误"})", Failed, "验证码错误"},
        {"no overlay, tip still shown", 200, R"({"code":1003,"msg":"手机号或密码错误"})", Failed, "手机号或密码错误", false},
        {"missing code", 200, R"({"msg":"ok","data":{}})", Failed, HttpWeb::kBadReplyTip},
        {"not an object", 200, "<html>busy</html>", Failed, HttpWeb::kBadReplyTip},
        {"array", 200, "[1,2]", Failed, HttpWeb::kBadReplyTip},
        {"HTTP 401 wins over the body", 401, R"({"code":200})", Expired, ""},
        {"HTTP 500 is decoded like any reply", 500, R"({"code":500,"msg":"服务器错误"})", Failed, "服务器错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the hit counts as well, so the check for exactly one request holds in each round.
        ResetServer();
        // The rule names /app/probe while Probe is given /probe: the client puts /app in front.
        // With count 1 the rule is used up by one request.
        AddFault({{"path", "/app/probe"}, {"status", c.status}, {"body", c.body}, {"count", 1}});
        // A panel left open by an earlier expired case would end the wait below at once.
        ctr().System->LoginExpired->setActive(false);
        engine().advance(2.0); // the previous case's tip has gone
        ASSERT_EQ(TipText(), "");

        Outcome out;
        HttpWeb::PostJson(Probe("/probe", "{}", out, c.popup));
        // Checked before a frame has run: the overlay opens inside PostJson. With popup false it
        // stays closed, yet the tip must still appear.
        EXPECT_EQ(Shown(ctr().System->WaitWeb), c.popup);
        ASSERT_TRUE(WaitFor([&] { return out.success || out.fail || Shown(ctr().System->LoginExpired); }));
        EXPECT_FALSE(Shown(ctr().System->WaitWeb));
        EXPECT_EQ(out.success, c.result == Ok ? 1 : 0);
        EXPECT_EQ(out.fail, c.result == Failed ? 1 : 0);
        EXPECT_EQ(Shown(ctr().System->LoginExpired), c.result == Expired);
        if (c.result == Ok) {
            EXPECT_EQ(out.text, c.body);
        }
        EXPECT_EQ(TipText(), c.tip);
        EXPECT_EQ(Hits("/app/probe"), 1);
    }
}

TEST_F(HttpWebTest, TokenGoesOutOnlyWhileSignedInAndNeverReachesTheLog) {
    Boot();
    const std::string phone = "13800138000";
    auto call = [&](const std::string& path, const nlohmann::json& body, Outcome& out) {
        HttpWeb::PostJson(Probe(path, body.dump(), out));
        return WaitFor([&] { return out.success || out.fail || Shown(ctr().System->LoginExpired); });
    };
    Outcome sent, login;
    ASSERT_TRUE(call(HttpsConfig::SendCode, {{"phone", phone}, {"type", "1"}}, sent));
    ASSERT_EQ(sent.success, 1);
    ASSERT_TRUE(call(HttpsConfig::CodeLogin, {{"phone", phone}, {"code", "246810"}}, login));
    ASSERT_EQ(login.success, 1);
    const auto reply = nlohmann::json::parse(login.text);
    const std::string token = reply["data"]["token"].get<std::string>();
    ASSERT_EQ(token.size(), 64u);
    EXPECT_TRUE(AnyLogContains("探测\n")); // the reply was logged ...
    EXPECT_TRUE(AnyLogContains(phone));
    EXPECT_FALSE(AnyLogContains(token)); // ... without its token

    GameStatic::IsLogin = true;
    GameStatic::User_token = token;
    Outcome home;
    ASSERT_TRUE(call(HttpsConfig::UserHomePage, nlohmann::json::object(), home));
    EXPECT_EQ(home.success, 1) << "the signed-in call carries the token";

    // Only the flag changes, so this shows that the header follows IsLogin and not the mere
    // presence of a token.
    GameStatic::IsLogin = false; // signed out, the old token is still held
    Outcome after;
    ASSERT_TRUE(call(HttpsConfig::UserHomePage, nlohmann::json::object(), after));
    EXPECT_TRUE(Shown(ctr().System->LoginExpired)) << "the server saw no token";
    EXPECT_EQ(after.success + after.fail, 0);
    EXPECT_FALSE(AnyLogContains(token));
}

// Status 307 makes the client repeat the POST with its body at the new place, so each target
// answers it as a real home page call.
TEST_F(HttpWebTest, ARedirectToAnotherHostNeverCarriesTheToken) {
    Boot();
    const std::string phone = "13800138000";
    Outcome sent, login;
    HttpWeb::PostJson(Probe(HttpsConfig::SendCode, nlohmann::json{{"phone", phone}, {"type", "1"}}.dump(), sent));
    ASSERT_TRUE(WaitFor([&] { return sent.success + sent.fail > 0; }));
    HttpWeb::PostJson(Probe(HttpsConfig::CodeLogin, nlohmann::json{{"phone", phone}, {"code", "246810"}}.dump(), login));
    ASSERT_TRUE(WaitFor([&] { return login.success + login.fail > 0; }));
    ASSERT_EQ(login.success, 1);
    GameStatic::IsLogin = true;
    GameStatic::User_token = nlohmann::json::parse(login.text)["data"]["token"].get<std::string>();

    // Another server on the same accounts: it would accept the token, so a home page from it means the
    // token went along.
    lt::testing::ServerProcess::Options o;
    o.extraArgs = {"--db", server->databasePath().string()};
    lt::testing::ServerProcess other(o);
    httplib::Client direct("127.0.0.1", other.port());
    // Asks the second server directly with the token: only if it accepts can a login panel later
    // mean that the header was missing.
    const auto accepted = direct.Post("/app" + HttpsConfig::UserHomePage, {{"X-Authorization-With", GameStatic::User_token}},
                                      "{}", "application/json");
    ASSERT_TRUE(accepted);
    ASSERT_EQ(nlohmann::json::parse(accepted->body)["code"], 200);

    struct Case {
        const char* name;
        std::string to;
        bool signedIn;
    } cases[] = {
        {"same host keeps the token", server->baseUrl() + "/app" + HttpsConfig::UserHomePage, true},
        {"another host never sees it", other.baseUrl() + "/app" + HttpsConfig::UserHomePage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctr().System->LoginExpired->setActive(false);
        // count 1 matters for the same-host case: the first request is redirected, and the repeat
        // to the same path must reach the real handler instead of being redirected again.
        AddFault({{"path", "/app" + HttpsConfig::UserHomePage}, {"status", 307}, {"location", c.to}, {"count", 1}});
        Outcome home;
        HttpWeb::PostJson(Probe(HttpsConfig::UserHomePage, "{}", home));
        ASSERT_TRUE(WaitFor([&] { return home.success + home.fail > 0 || Shown(ctr().System->LoginExpired); }));
        EXPECT_EQ(home.success, c.signedIn ? 1 : 0);
        EXPECT_EQ(Shown(ctr().System->LoginExpired), !c.signedIn) << "the other host saw no token";
    }
    httplib::Client otherControl("127.0.0.1", other.port());
    const auto stats = otherControl.Get("/__test/stats");
    ASSERT_TRUE(stats);
    // One is the direct call above, the other the redirected request. Without this check, a
    // request that never arrived could not be told from one without a token.
    EXPECT_EQ(nlohmann::json::parse(stats->body)["/app" + HttpsConfig::UserHomePage], 2) << "the redirect reached it";
    // Two from the same-host case, the redirected request and its repeat, plus one from the
    // other-host case.
    EXPECT_EQ(Hits("/app" + HttpsConfig::UserHomePage), 3);
}

TEST_F(HttpWebTest, NoNetworkOpensThePanelAndSendsNothing) {
    Boot();
    lt::Reachability::setOverride(lt::ReachabilityOverride::ForceNotReachable);
    Outcome out;
    HttpWeb::PostJson(Probe(HttpsConfig::SendCode, R"({"phone":"13800138000","type":"1"})", out));
    // No frame is stepped before these checks, so the refusal must happen inside PostJson itself.
    EXPECT_TRUE(Shown(ctr().WarmTip->NotReachable));
    EXPECT_FALSE(Shown(ctr().System->WaitWeb));
    EXPECT_TRUE(AnyLogContains("检测设备没有网络连接！"));

    // A request sent now is counted, so the first one would have been too.
    lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
    Outcome control;
    HttpWeb::PostJson(Probe("/probe", "{}", control));
    ASSERT_TRUE(WaitFor([&] { return control.success + control.fail > 0; }));
    EXPECT_EQ(Hits("/app/probe"), 1);
    EXPECT_EQ(Hits("/app/send_code"), 0);
    // Checked last: the refused request must stay silent even after further frames.
    EXPECT_EQ(out.success + out.fail, 0);
}

TEST_F(HttpWebTest, CutReplyToAPostIsNotSentAgainAndTipsItsState) {
    Boot();
    // The reply breaks off after 10 of 4000 bytes, so a status of 200 alone must not count as
    // success.
    AddFault({{"path", "/app/probe"}, {"status", 200}, {"body", std::string(4000, 'x')}, {"drop_after_bytes", 10}});
    Outcome out;
    // Kept in a variable because the error text ends up in the request's Log, which is read after
    // the end.
    auto config = Probe("/probe", "{}", out);
    HttpWeb::PostJson(config);
    ASSERT_TRUE(WaitFor([&] { return out.success + out.fail > 0; }));
    EXPECT_EQ(out.fail, 1);
    EXPECT_EQ(out.success, 0);
    EXPECT_EQ(config->Log, "Info:探测\nMeg:请求执行过程中出现意外错误");
    EXPECT_EQ(TipText(), config->Log);
    EXPECT_FALSE(Shown(ctr().System->WaitWeb));
    // The server may have acted on it (made an account, used up a code): only the child tries again.
    EXPECT_EQ(Hits("/app/probe"), 1);
}

TEST_F(HttpWebTest, OversizedReplyIsRefusedAndNeverLoggedWhole) {
    Boot();
    // 5u << 20 is 5 x 1,048,576 = 5,242,880 bytes, past the reply limit; the second file, at
    // 100,000, stays under it but is too long to log whole.
    const std::string big(5u << 20, 'x');
    std::ofstream(server->contentDir() / "big.txt", std::ios::binary) << big;
    std::ofstream(server->contentDir() / "long.txt", std::ios::binary) << std::string(100'000, 'y');
    for (const char* name : {"big.txt", "long.txt"}) {
        Outcome out;
        HttpWeb::GetDate(std::make_shared<HttpFromConfig>(
            name, server->baseUrl() + "/" + name, [&out](HttpFromConfig& c) {
                ++out.success;
                out.text = c.TextContent;
            },
            [&out](HttpFromConfig&) { ++out.fail; }));
        ASSERT_TRUE(WaitFor([&] { return out.success + out.fail > 0; }));
        if (std::string(name) == "big.txt") {
            EXPECT_EQ(out.fail, 1) << "a reply past the bound is an error, not held in memory";
        } else {
            EXPECT_EQ(out.text.size(), 100'000u) << "the caller gets the whole reply";
        }
    }
    // One byte more than the log limit: a run of that length in an entry would mean the reply was
    // not cut.
    EXPECT_FALSE(AnyLogContains(std::string(kLoggedReplyBytes + 1, 'y')));
    EXPECT_TRUE(AnyLogContains("(共100000字节)"));
}

TEST(LoggedReply, LongRepliesAreCutAtACharacterBoundary) {
    EXPECT_EQ(LoggedReply("short"), "short");
    // Each of these characters takes 3 bytes in UTF-8, so the loop adds 6 at a time and stops at
    // 10,002 bytes, the figure the size note must show.
    std::string chinese;
    while (chinese.size() < 10'000) chinese += "训练";
    const std::string out = LoggedReply(chinese);
    EXPECT_LE(out.size(), kLoggedReplyBytes + 40);
    const std::string head = out.substr(0, out.find("…"));
    EXPECT_EQ(head.size() % 3, 0u) << "no character was split";
    EXPECT_NE(out.find("(共" + std::to_string(chinese.size()) + "字节)"), std::string::npos);
    // LoggedReply empties tokens itself, so a caller need not run RedactTokens first.
    EXPECT_EQ(LoggedReply(R"({"token":")" + std::string(5000, 'a') + R"("})").find("aaaa"), std::string::npos);
}

// The rows call for a text scan, not a JSON parse: the third is broken JSON, and its value runs
// past the escaped quote to the real end, so cd goes as well. A quoted key matches as token or
// Token, with a space before the colon or a number as value, while the unquoted key in the fourth
// row keeps its value.
TEST(TokenRedaction, TokenValuesAreEmptiedWhereverTheyStand) {
    struct Case {
        std::string text;
        std::vector<std::string> gone, kept;
    } cases[] = {
        {R"({"code":200,"data":{"token":"5ecret","uid":"77"}})", {"5ecret"}, {R"("uid":"77")", R"("token":"")"}},
        {R"({"list":[{"Token":"abc"}]})", {"abc"}, {"list"}},
        {R"(cut {"token": "ab\"cd", "uid": 1)", {"ab", "cd"}, {R"("uid": 1)"}},
        {R"(token: "plain" and "token" :42})", {"42"}, {"plain"}},
    };
    for (const auto& c : cases) {
        const std::string out = RedactTokens(c.text);
        for (const auto& g : c.gone) EXPECT_EQ(out.find(g), std::string::npos) << c.text << " -> " << out;
        for (const auto& k : c.kept) EXPECT_NE(out.find(k), std::string::npos) << c.text << " -> " << out;
    }
    // The uneven spaces must survive, which parsing the JSON and writing it again would lose.
    const std::string untouched = "{ \"code\": 200,  \"msg\": \"成功\" }";
    EXPECT_EQ(RedactTokens(untouched), untouched);
}
