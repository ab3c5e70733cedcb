// Error reports reach the real log service once per distinct message and only after the agreement; the
// on-screen log's pieces and lifetime; status tips.
#include "NetFixture.h"

#include "app/core/HotUpdateWarmTip.h"
#include "app/core/ScenesUtility.h"
#include "app/core/VersionOSManager.h"

using ErrorReportTest = NetFixture;

namespace {
// Keeps the server's order, so index 1 is the later of two equal messages. A report without a
// Message field counts as having an empty one.
std::vector<nlohmann::json> ReportsOf(const nlohmann::json& all, const std::string& message) {
    std::vector<nlohmann::json> out;
    for (const auto& r : all)
        if (r.value("Message", "") == message) out.push_back(r);
    return out;
}
} // namespace

TEST_F(ErrorReportTest, EachDistinctErrorIsReportedOnceWithItsFieldsStoredUnchanged) {
    Boot();
    // Asks the server afresh on each call, so a wait built on it sees reports as they arrive.
    auto reports = [&](const std::string& m) { return ReportsOf(ControlGet("/__test/reports"), m); };
    auto reported = [&](const std::string& m) { return WaitFor([&] { return !reports(m).empty(); }); };

    // Logged before the agreement flag is set. It must not be sent at that point, nor be held back
    // and sent once the flag turns true.
    lt::logger().error("协议之前的错误");
    GameStatic::IsMyUserStatement = true; // a tourist: no phone
    // Holds the characters that would split or change a query string if they went out unescaped,
    // along with a space and Chinese text.
    const std::string message = "加载失败 a&b=c#d%e+f?g 中文";
    const std::string trace = "at Loader.Run()\n  & x=1 #2";
    lt::logger().error(message, trace);
    // Differs in both the trace and the kind of call, yet counts as a duplicate: the message alone
    // is the key. The stored trace is therefore the first one.
    lt::logger().exception(message, "another trace: still the same message");
    lt::logger().warning("只是警告");
    lt::logger().log("普通日志");
    lt::logger().exception("异常 one", "t");
    ASSERT_TRUE(reported(message));
    ASSERT_TRUE(reported("异常 one")); // sent after the duplicate would have been

    const auto all = ControlGet("/__test/reports");
    const auto mine = ReportsOf(all, message);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["APIVersion"], "0.6.0");
    EXPECT_EQ(mine[0]["Phone"], "");
    EXPECT_EQ(mine[0]["SceneName"], UtilityTool::ScenesUtility::GetActiveScene());
    EXPECT_EQ(mine[0]["StackTrace"], trace);
    EXPECT_EQ(mine[0]["VersionOS"], VersionOSManager::GetInstance()->VersionStart());
    EXPECT_TRUE(ReportsOf(all, "协议之前的错误").empty());
    EXPECT_TRUE(ReportsOf(all, "只是警告").empty());
    EXPECT_TRUE(ReportsOf(all, "普通日志").empty());

    // Leaving a course forgets what was reported.
    ctr().InitGlobalConfig();
    GameStatic::User_phone = "13800138000";
    lt::logger().error(message, trace);
    // The server still holds the earlier report, so the repeat shows up as a second entry and not
    // as a first.
    ASSERT_TRUE(WaitFor([&] { return reports(message).size() == 2; }));
    EXPECT_EQ(reports(message)[1]["Phone"], "13800138000");
}

TEST(ReportQuery, EscapesEveryFieldInTheLogServicesOrder) {
    // A space becomes %20, not a plus sign, and each UTF-8 byte is escaped separately, so 版 turns
    // into %E7%89%88. An empty phone keeps its key.
    EXPECT_EQ(HotUpdateWarmTip::ReportQuery("", "Home Page", "a&b=c#d%e", "x\ny", "版本:1"),
              "Phone=&SceneName=Home%20Page&Message=a%26b%3Dc%23d%25e&StackTrace=x%0Ay&VersionOS=%E7%89%88%E6%9C%AC%3A1");
}

TEST_F(ErrorReportTest, OnScreenLogShowsOnlyAcceptedErrorsAndEachCallClearsItAfter15s) {
    Boot();
    HotUpdateWarmTip& tip = *ctr().WarmTip;
    tip.IsLogText = true;
    // IsLogText alone is not enough: before the agreement the error does not reach the screen
    // either.
    lt::logger().error("屏幕上不应出现");
    EXPECT_EQ(tip.ScreenLogText(), "");

    GameStatic::IsMyUserStatement = true;
    lt::logger().error("出错了", "trace");
    EXPECT_EQ(tip.ScreenLogText(), "Error日志:\n出错了跟踪:\ntrace");
    engine().advance(10.0);
    tip.ScreenLog("newer");
    EXPECT_EQ(tip.ScreenLogText(), "newer");
    // 10.0 + 5.1 = 15.1 s since the first call, but only 5.1 s since "newer" was shown.
    engine().advance(5.1); // the first call's wait ends and empties the newer text too
    EXPECT_EQ(tip.ScreenLogText(), "");
}

TEST(ScreenLogPieces, LongLinesAreCutInto120CharacterPiecesAndOnlyTheLast50Stay) {
    const std::string han = "字"; // one character, three bytes
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Lengths count characters. An exact multiple such as 240 leaves no empty piece at the end,
    // while 241 leaves a last piece of one character.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"120 fits", std::string(120, 'a'), {std::string(120, 'a')}},
        {"240 is two", std::string(240, 'b'), {std::string(120, 'b'), std::string(120, 'b')}},
        {"241 is three", std::string(241, 'c'), {std::string(120, 'c'), std::string(120, 'c'), "c"}},
        {"characters, not bytes", repeat(han, 121), {repeat(han, 120), han}},
        {"empty lines stay", "a\n\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(HotUpdateWarmTip::ScreenLogPieces(c.text), c.pieces) << c.name;

    std::string sixty;
    // The line break goes before every number but the first, so there are exactly 60 lines and no
    // empty one at the end. Dropping the oldest 10 leaves 10 to 59.
    for (int i = 0; i < 60; ++i) sixty += (i ? "\n" : "") + std::to_string(i);
    const auto kept = HotUpdateWarmTip::ScreenLogPieces(sixty);
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept.front(), "10");
    EXPECT_EQ(kept.back(), "59");
}

TEST_F(ErrorReportTest, LaterTipReplacesTheTextButKeepsTheFirstTipsTimer) {
    Boot();
    HotUpdateWarmTip& tip = *ctr().WarmTip;
    tip.StatusBarTip("第一条");
    EXPECT_TRUE(Shown(tip.StatusBar));
    engine().advance(1.0);
    tip.StatusBarTip("第二条\n换行");
    EXPECT_EQ(tip.StatusBarText(), "第二条\n换行");
    // 1.7 s after the first tip the bar is still up. Had the second tip restarted the timer, the
    // bar would also outlast the next step, which comes only 0.85 s after that tip.
    engine().advance(0.7);
    EXPECT_TRUE(Shown(tip.StatusBar));
    engine().advance(0.15); // 1.85 s after the first tip
    EXPECT_FALSE(Shown(tip.StatusBar));
    EXPECT_EQ(tip.StatusBarText(), "");
}
