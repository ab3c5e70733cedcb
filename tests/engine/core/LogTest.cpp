/*
 * Checks that the logger stamps its lines with virtual time and type, both in the file and in the
 * entries passed to subscribers.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace lt;

TEST(Log, LinesCarryVirtualTimeAndTypeAndReachSubscribers) {
    Harness h;
    const std::string path = ::testing::TempDir() + "/lt_log_test.txt";
    ASSERT_TRUE(logger().openFile(path));
    std::vector<LogEntry> seen;
    auto id = logger().subscribe([&](const LogEntry& e) { seen.push_back(e); });
    h.advance(1.5);
    logger().warning("first");
    logger().error("second", "at Somewhere()");
    logger().unsubscribe(id);
    logger().log("third");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].type, LogType::Error);
    EXPECT_EQ(seen[1].trace, "at Somewhere()");
    EXPECT_EQ(seen[0].timeMs, 1500);
    // Switches the logger to another file before the first one is read back and removed. The third
    // line must be in it although the subscriber had already left.
    logger().openFile("/dev/null");
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "[    1500 ms] Warning: first\n[    1500 ms] Error: second\nat Somewhere()\n"
                        "[    1500 ms] Log: third\n");
    std::remove(path.c_str());
}
