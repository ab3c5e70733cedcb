/*
 * Feeds catalogue text to RasterCatalogueText::Parse and compares the records it returns with the
 * warnings it reports. Each line stands alone: four comma-separated fields make one record, and
 * any other line costs one warning and is skipped. Collected keeps the warnings, so a test can
 * check how many lines were refused and which.
 */
#include "app/training/raster/RasterCatalogueText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Collected {
    std::vector<std::string> warnings;
    // The sink writes into this object, so it must outlive the Parse call.
    RasterWarningSink sink() {
        return [this](const std::string& m) { warnings.push_back(m); };
    }
};

// Spaces around a number, a leading plus sign, a missing leading zero, an exponent in the speed
// and a trailing carriage return are all accepted without a warning.
TEST(RasterCatalogueText, ReadsFourFieldsWithLenientNumbers) {
    struct Case {
        const char* line;
        std::int32_t type;
        float speed;
    };
    const Case cases[] = {
        {"a,b,3,2.5", 3, 2.5f},   {"a,b,2,100\r", 2, 100.f}, // a file saved with CRLF line ends
        {"a,b, 4 ,30 ", 4, 30.f}, {"a,b,+1,-12.75", 1, -12.75f},
        {"a,b,0,1e2", 0, 100.f},  {"a,b,8,.5", 8, 0.5f},
    };
    for (const Case& c : cases) {
        Collected log;
        std::vector<RasterReceiveData> records = RasterCatalogueText::Parse(c.line, log.sink());
        ASSERT_EQ(records.size(), 1u) << c.line;
        EXPECT_EQ(records[0].RasterCNName, "a");
        EXPECT_EQ(records[0].RasterName, "b");
        EXPECT_EQ(records[0].RasterTypeID, c.type) << c.line;
        EXPECT_FLOAT_EQ(records[0].RasterSpeed, c.speed) << c.line;
        EXPECT_TRUE(log.warnings.empty()) << c.line;
    }
}

TEST(RasterCatalogueText, SkipsEachBadLineWithOneWarningAndKeepsTheRest) {
    const std::string text = "好1,p1,2,100\n"
                             "a,b,3\n"      // three fields
                             "a,b,3,2,5\n"  // decimal comma splits into five fields
                             "a,b,x,2.5\n"  // kind is not a number
                             "a,b,3,fast\n" // speed is not a number
                             "a,b,3,nan\n"  // speed must be finite
                             "a,b,3,inf\n"
                             "a,b,99999999999,1\n" // kind beyond 32 bits
                             "a,b,3.0,1\n"         // kind is not an integer
                             "\n"                  // empty line
                             "好2,p2,4,30\n";      // the empty last line follows
    Collected log;
    std::vector<RasterReceiveData> records = RasterCatalogueText::Parse(text, log.sink());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (RasterReceiveData{"好1", "p1", 2, 100.f}));
    EXPECT_EQ(records[1], (RasterReceiveData{"好2", "p2", 4, 30.f}));
    ASSERT_EQ(log.warnings.size(), 10u);
    EXPECT_NE(log.warnings[0].find("第2行"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[9].find("第12行"), std::string::npos) << log.warnings[9];
}

TEST(RasterCatalogueText, IgnoresByteOrderMarkAndEmptyText) {
    Collected log;
    // The three leading bytes are the UTF-8 byte order mark. If they were kept they would become
    // part of the first name, and an exact search for it would miss.
    std::vector<RasterReceiveData> records = RasterCatalogueText::Parse("\xEF\xBB\xBF好,p,2,100", log.sink());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].RasterCNName, "好");

    EXPECT_TRUE(RasterCatalogueText::Parse("", log.sink()).empty());
    // The log is shared with the parse above, so a count of one also shows that the marked line
    // gave no warning.
    EXPECT_EQ(log.warnings.size(), 1u);                           // the one empty line
    EXPECT_TRUE(RasterCatalogueText::Parse("a,b,1", {}).empty()); // no sink: skipped silently
}

} // namespace
