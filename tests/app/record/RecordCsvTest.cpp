// The export's CSV: fields quoted exactly when they must be, formula-looking fields defused, one row per
// course after the header, written whole.
#include "app/record/RecordCsv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Checks RecordCsv at three levels: a single field, the whole text and the file on disk. The same
// two courses go through Text and then Write, so the file has to match the string byte for byte.
TEST(RecordCsv, FieldsAreQuotedOnlyWhenNeededAndFormulasDefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"打地鼠", "打地鼠"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"=1+1", "'=1+1"},
        {"+86", "'+86"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
        {"a=b", "a=b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(RecordCsv::Field(in), out) << in;
}

TEST(RecordCsv, HeaderThenOneRowPerCourseWrittenToTheFile) {
    CourseRecord a;
    a.moduleName = "精细目力";
    a.course = "打地鼠";
    a.grating = "粗光栅, 红";
    a.start = "2024-05-01 09:00:00";
    a.activeSeconds = 90;
    a.score = 12;
    CourseRecord b = a;
    b.course = "放松";
    b.activeSeconds = 30;
    // Without a score the last cell stays empty instead of showing 0.
    b.score.reset();
    const std::string text = RecordCsv::Text({a, b});
    // Seconds become minutes, 90 to 1.5 and 30 to 0.5. The text opens with the UTF-8 byte order
    // mark, and the last row ends in CRLF too.
    EXPECT_EQ(text, "\xEF\xBB\xBF模块,课程,光栅,开始时间,训练分钟,得分\r\n"
                    "精细目力,打地鼠,\"粗光栅, 红\",2024-05-01 09:00:00,1.5,12\r\n"
                    "精细目力,放松,\"粗光栅, 红\",2024-05-01 09:00:00,0.5,\r\n");

    lt::test::TempDir dir;
    const auto file = dir.path() / "training_record.csv";
    ASSERT_TRUE(RecordCsv::Write(file, {a, b}));
    // Binary mode keeps line ends untranslated, so the comparison sees the stored bytes.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), text);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_FALSE(RecordCsv::Write(dir.path() / "missing" / "x.csv", {a}));
}

} // namespace
