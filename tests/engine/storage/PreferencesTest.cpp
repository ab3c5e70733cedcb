/*
 * Checks that a SQLite-backed preferences store keeps its values across reopening, treats keys as
 * plain data, sets unusable files aside and survives a killed writer. Each test works on prefs.db
 * in a directory that SetUp empties and TearDown removes. The tests reopen the file to see what
 * really reached the disk, and the harness's log shows whether damage was reported.
 */
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace lt;
namespace fs = std::filesystem;

namespace {

struct PreferencesTest : ::testing::Test {
    Harness h; // keeps the log for reading
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::path(::testing::TempDir()) / ("lt_prefs_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAndSurviveReopening) {
    {
        // The inner scope ends this store's use before the file is opened again, so the values
        // below come from the file.
        auto p = Preferences::open(dir / "prefs.db");
        p->setInt("MyUserStatement", 1);
        p->setFloat("Volume", 0.25f);
        p->setString("UserName", "小明");
        p->setString("Gone", "x");
        p->deleteKey("Gone");
        EXPECT_EQ(p->getInt("UserName", -1), -1); // a string is not an int
    }
    auto p = Preferences::open(dir / "prefs.db");
    EXPECT_EQ(p->getInt("MyUserStatement"), 1);
    EXPECT_FLOAT_EQ(p->getFloat("Volume"), 0.25f);
    EXPECT_EQ(p->getString("UserName"), "小明");
    EXPECT_FALSE(p->hasKey("Gone"));
    EXPECT_EQ(p->getInt("Missing", 7), 7);
    p->deleteAll();
    EXPECT_FALSE(p->hasKey("UserName"));
}

TEST_F(PreferencesTest, KeysAreDataNotSql) {
    auto p = Preferences::open(dir / "prefs.db");
    // Pasted into a statement, the quote would end the key and the rest would drop the table,
    // taking "other" with it.
    const std::string evil = "k'); DROP TABLE prefs; --";
    p->setString(evil, "v");
    p->setInt("other", 2);
    // Opened while p is still in use, so p's writes must be visible without closing it.
    auto q = Preferences::open(dir / "prefs.db");
    EXPECT_EQ(q->getString(evil), "v");
    EXPECT_EQ(q->getInt("other"), 2);
}

TEST_F(PreferencesTest, DamagedDatabaseIsMovedAsideNotOverwritten) {
    // A block of Z bytes has no SQLite header, so the file cannot be read as a database.
    const fs::path file = dir / "prefs.db";
    { std::ofstream(file, std::ios::binary) << std::string(4096, 'Z'); }
    auto p = Preferences::open(file);
    ASSERT_TRUE(p->movedAside().has_value());
    EXPECT_TRUE(fs::exists(*p->movedAside()));
    EXPECT_EQ(fs::file_size(*p->movedAside()), 4096u); // the damaged bytes are kept for inspection
    p->setInt("fresh", 1);
    EXPECT_EQ(Preferences::open(file)->getInt("fresh"), 1);
    const LogEntry* e = h.findLog("damaged");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, LogType::Error);
}

TEST_F(PreferencesTest, StoresThisCodeNeverWritesAreMovedAsideToo) {
    // Files another program made or changed: a table without the key constraint holding a row without a
    // key, an unknown kind, a table of another shape.
    const char* damaged[] = {
        "CREATE TABLE prefs(key TEXT, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
        "INSERT INTO prefs VALUES(NULL, 0, 1, NULL, NULL);",
        "CREATE TABLE prefs(key TEXT, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
        "INSERT INTO prefs VALUES('k', 9, 1, NULL, NULL);",
        "CREATE TABLE prefs(key TEXT, kind INTEGER, ival INTEGER, fval REAL, sval TEXT);"
        "INSERT INTO prefs VALUES('k', 'x', 1, NULL, NULL);",
        "CREATE TABLE prefs(name TEXT);",
    };
    // The text 'x' cannot be converted for the INTEGER column, so SQLite stores it as text and the
    // kind has the wrong type, not just an unknown number.
    for (const char* sql : damaged) {
        SCOPED_TRACE(sql);
        const fs::path file = dir / "prefs.db";
        // Emptying the directory keeps files set aside by one case from reaching the next.
        fs::remove_all(dir);
        fs::create_directories(dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Start 0 must set the bad file aside; start 1 finds the store that start 0 made and must
        // leave it in place.
        for (int start = 0; start < 2; ++start) { // and on the next start the fresh store is fine
            auto p = Preferences::open(file);
            EXPECT_EQ(p->movedAside().has_value(), start == 0);
            p->setInt("fresh", 1);
            EXPECT_EQ(p->getInt("fresh"), 1);
        }
    }
}

// The child writes values without end and sends each number through the pipe once it is stored.
// The parent kills it after about 200, then checks that the file opens undamaged and holds at
// least the last number received.
TEST_F(PreferencesTest, KilledWriterLosesNoCommittedValue) {
    const fs::path file = dir / "prefs.db";
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    // The store is opened after the fork, in the child, because a SQLite connection must not be
    // carried across one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipefd[0]);
        auto p = Preferences::open(file);
        // The child leaves this loop only through _exit or SIGKILL, so it never runs TearDown or
        // the checks below.
        for (int i = 1;; ++i) {
            p->setInt("counter", i);
            // Fifty keys are rewritten in turn, so the kill can land amid replaced rows; i = 51
            // writes "text1" again.
            p->setString("text" + std::to_string(i % 50), std::string(200, char('a' + i % 26)));
            if (::write(pipefd[1], &i, sizeof i) != sizeof i) ::_exit(1); // acknowledged after commit
        }
    }
    ::close(pipefd[1]);
    // The parent's write end is closed by now, since otherwise the drain loop would never see the
    // end of the pipe and would block.
    int acked = 0, v = 0;
    while (acked < 200 && ::read(pipefd[0], &v, sizeof v) == sizeof v) acked = v;
    ::kill(child, SIGKILL);
    while (::read(pipefd[0], &v, sizeof v) == sizeof v) acked = v; // drain what was sent before death
    ::close(pipefd[0]);
    ::waitpid(child, nullptr, 0);
    auto p = Preferences::open(file);
    EXPECT_FALSE(p->movedAside().has_value());
    // The counter may be ahead of acked, as the child can die after storing a number but before
    // sending it.
    EXPECT_GE(p->getInt("counter"), acked);
}

} // namespace
