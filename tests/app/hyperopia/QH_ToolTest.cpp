// The drill's tables, picture size, time stamp and the stored history on real preferences.
#include "app/core/App.h"
#include "app/hyperopia/QH_Tool.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the drill tool's tables, picture size and time stamp as plain calls, then the history it
// keeps in preferences. SetHistoryData and GetHistoryData take no store argument, so the
// QH_History fixture hands them a fresh store through the global App(). Records get there either
// through SetHistoryData, which merges with what is stored, or as raw text under HistoryKey to set
// up a starting state.
TEST(QH_Tool, SkinLevelAndDistanceTables) {
    // Indices 6 and -1 sit just outside the six skins; both fall back to the same message and 0
    // seconds.
    const struct { int index; const char* name; int seconds; } skins[] = {
        {0, "standard", 3}, {1, "graph", 5}, {2, "fruits", 5}, {3, "alphanumeric", 5},
        {4, "ctable", 3},   {5, "concavetable", 3}, {6, "请检查数据", 0}, {-1, "请检查数据", 0}};
    for (const auto& s : skins) {
        EXPECT_EQ(QH_Tool::GetSkinName(s.index), s.name) << s.index;
        EXPECT_EQ(QH_Tool::GetSkinTime(s.index), s.seconds) << s.index;
    }
    const struct { const char* caption; float value; int pictures; } levels[] = {
        {"0.1（4.0）", 0.1f, 2}, {"0.15（4.2）", 0.15f, 2}, {"0.2（4.3）", 0.2f, 3}, {"0.4（4.6）", 0.4f, 4},
        {"0.6（4.8）", 0.6f, 5}, {"1.0（5.0）", 1.0f, 6},   {"1.5（5.2）", 1.5f, 7},
        // Compared exactly: ASCII brackets, a missing bracket or a bare number are outside the table.
        {"1.0(5.0)", 0.f, 0},    {"1.0（5.0", 0.f, 0},      {"1.0", 0.f, 0}, {"", 0.f, 0}};
    for (const auto& l : levels) {
        EXPECT_EQ(QH_Tool::GetEyeDate(l.caption), l.value) << l.caption;
        EXPECT_EQ(QH_Tool::GeTLoadNumber(l.caption), l.pictures) << l.caption;
    }
    EXPECT_EQ(QH_Tool::LevelCaptions().size(), 13u);
    EXPECT_EQ(QH_Tool::GetDistanceDate("一米（小）"), 100.f);
    EXPECT_EQ(QH_Tool::GetDistanceDate("二米（中）"), 200.f);
    EXPECT_EQ(QH_Tool::GetDistanceDate("三米（大）"), 300.f);
    // An unknown distance falls back to 100, the one-metre value, whereas an unknown level gives
    // 0.
    EXPECT_EQ(QH_Tool::GetDistanceDate("三米"), 100.f);
}

TEST(QH_Tool, PictureSideFollowsDistanceAndLevel) {
    auto side = [](const char* distance, const char* level) {
        QH_Data d;
        d.distanceDropdown = distance;
        d.planDropdown = level;
        return QH_Tool::GetEyeSizeTexture(d);
    };
    // The expected sides follow 130 x distance / 300 / level: distance 200 with level 0.5 gives
    // 130 x 200 / 300 / 0.5 = 173.33.
    EXPECT_NEAR(side("三米（大）", "1.0（5.0）"), 130.f, 0.01f);
    EXPECT_NEAR(side("三米（大）", "0.1（4.0）"), 1300.f, 0.2f);
    EXPECT_NEAR(side("一米（小）", "1.0（5.0）"), 43.33f, 0.01f);
    EXPECT_NEAR(side("二米（中）", "0.5（4.7）"), 173.33f, 0.02f);
    // A level outside the table has no size instead of a NaN one.
    const float unknown = side("三米（大）", "2.0（5.3）");
    EXPECT_FALSE(std::isnan(unknown));
    EXPECT_EQ(unknown, 0.f);
}

TEST(QH_Tool, TimeStampIsMonthDayHourMinuteWithATrailingSpace) {
    std::tm t{};
    // tm_mon counts from 0, so 2 must print as 03; the one-digit day, hour and minute must be
    // padded too.
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    EXPECT_EQ(QH_Tool::GetDateTime(t), "03/07 09:05 ");
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    EXPECT_EQ(QH_Tool::GetDateTime(t), "12/31 23:59 ");
    // The current time is not known here, so only the length is checked: 5 for the date, 5 for the
    // time and two spaces.
    EXPECT_EQ(QH_Tool::GetDateTime().size(), 12u);
}

// n ends up in textureCount and so identifies a record in the order checks. The other counts
// derive from it: record(7) has trueCount 7 % 3 = 1 and falseCount 7 % 5 = 2.
QH_Data record(int n) {
    QH_Data d{"标准视力表", "三米（大）", "1.0（5.0）", "左眼", "三米", n, n % 3, n % 5, "03/07 09:05 "};
    return d;
}

class QH_History : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = lt::Preferences::open(dir.path() / "prefs.db");
        App() = AppServices{};
        App().prefs = prefs.get();
    }
    // App() holds a bare pointer to the fixture's store, so it is cleared before the members are
    // destroyed.
    void TearDown() override { App() = AppServices{}; }
    std::string stored() { return prefs->getString(QH_Tool::HistoryKey); }
    // Writes the JSON directly, replacing any earlier history and bypassing the limit in
    // SetHistoryData. record(0) comes first and so counts as the newest.
    void store(int count) {
        QH_Response r;
        for (int i = 0; i < count; ++i) r.datas.push_back(record(i));
        prefs->setString(QH_Tool::HistoryKey, QH_Tool::ToJson(r));
    }
    // Declared before prefs so that it is destroyed after it: the store closes before its folder
    // goes.
    lt::test::TempDir dir;
    std::unique_ptr<lt::Preferences> prefs;
};

TEST_F(QH_History, WrittenByteExactNewestFirst) {
    EXPECT_TRUE(QH_Tool::GetHistoryData().empty());
    QH_Data a = record(2);
    a.versionDropdown = "引号\"与\\斜线";
    QH_Tool::SetHistoryData({a});
    // The later batch goes in front but keeps its own order, giving 7, 8, then a.
    QH_Tool::SetHistoryData({record(7), record(8)});
    EXPECT_EQ(stored(),
              "{\"datas\":["
              "{\"versionDropdown\":\"标准视力表\",\"distanceDropdown\":\"三米（大）\",\"planDropdown\":\"1.0（5.0）\","
              "\"eyeDropdown\":\"左眼\",\"eyeDistanceDropdown\":\"三米\",\"textureCount\":7,\"trueCount\":1,"
              "\"falseCount\":2,\"dateTime\":\"03/07 09:05 \"},"
              "{\"versionDropdown\":\"标准视力表\",\"distanceDropdown\":\"三米（大）\",\"planDropdown\":\"1.0（5.0）\","
              "\"eyeDropdown\":\"左眼\",\"eyeDistanceDropdown\":\"三米\",\"textureCount\":8,\"trueCount\":2,"
              "\"falseCount\":3,\"dateTime\":\"03/07 09:05 \"},"
              "{\"versionDropdown\":\"引号\\\"与\\\\斜线\",\"distanceDropdown\":\"三米（大）\",\"planDropdown\":\"1.0（5.0）\","
              "\"eyeDropdown\":\"左眼\",\"eyeDistanceDropdown\":\"三米\",\"textureCount\":2,\"trueCount\":2,"
              "\"falseCount\":2,\"dateTime\":\"03/07 09:05 \"}]}");
    const std::vector<QH_Data> back = QH_Tool::GetHistoryData();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], record(7));
    EXPECT_EQ(back[2], a);
}

TEST_F(QH_History, KeepsAtMostTwoHundredDroppingTheOldest) {
    // firstKept serves as a flag: 0 means some stored records survive and are checked, -1 that
    // none do.
    const struct { int stored, fresh; std::size_t total; int firstKept; } cases[] = {
        {199, 3, 200, 0}, // 3 new, then the 197 newest stored
        {200, 1, 200, 0}, // the oldest stored record goes
        {197, 3, 200, 0}, // exactly 200: nothing dropped
        {150, 13, 163, 0},
        {200, 200, 200, -1}, // a drill of 200 keeps none of the old (never a negative count)
        {10, 250, 200, -1},  // and never more than 200 in all
    };
    for (const auto& c : cases) {
        store(c.stored);
        std::vector<QH_Data> drill;
        for (int i = 0; i < c.fresh; ++i) drill.push_back(record(1000 + i));
        QH_Tool::SetHistoryData(drill);
        const std::vector<QH_Data> h = QH_Tool::GetHistoryData();
        ASSERT_EQ(h.size(), c.total) << c.stored << "+" << c.fresh;
        // For 10 + 250 the drill itself is cut to its first 200, numbers 1000 to 1199.
        const std::size_t fresh = std::min<std::size_t>(std::size_t(c.fresh), 200);
        for (std::size_t i = 0; i < fresh; ++i) EXPECT_EQ(h[i].textureCount, 1000 + int(i));
        if (c.firstKept >= 0 && h.size() > fresh) {
            EXPECT_EQ(h[fresh].textureCount, 0);                                  // the newest stored one
            // With 199 + 3, 200 - 3 = 197 old records remain, so the last one is number 196.
            EXPECT_EQ(h.back().textureCount, int(h.size() - fresh) - 1);         // the oldest kept
        }
    }
}

TEST_F(QH_History, UnreadableHistoryReadsEmptyAndIsMovedAsideNotOverwritten) {
    for (const char* bad : {"{\"datas\":[{\"textureCount\":\"x\"}]}", "not json", "[1,2]", "{\"datas\":7}"}) {
        prefs->setString(QH_Tool::HistoryKey, bad);
        // Each round starts without a copy under this key, so the one found below was made by this
        // round's write.
        prefs->deleteKey(QH_Tool::CorruptHistoryKey);
        EXPECT_TRUE(QH_Tool::GetHistoryData().empty()) << bad;
        lt::logger().clearHistory();
        lt::logger().setHistoryLimit(100);
        QH_Tool::SetHistoryData({record(4)});
        EXPECT_EQ(prefs->getString(QH_Tool::CorruptHistoryKey), bad);
        EXPECT_TRUE(lt::logger().contains("远视量化历史记录无法读取")) << bad;
        ASSERT_EQ(QH_Tool::GetHistoryData().size(), 1u) << bad; // the next drill starts a new history
    }
    // An empty stored text is simply no history.
    prefs->setString(QH_Tool::HistoryKey, "");
    prefs->deleteKey(QH_Tool::CorruptHistoryKey);
    QH_Tool::SetHistoryData({record(5)});
    // hasKey tells a missing copy from one that holds an empty text.
    EXPECT_FALSE(prefs->hasKey(QH_Tool::CorruptHistoryKey));
    EXPECT_EQ(QH_Tool::GetHistoryData().size(), 1u);
}

} // namespace
