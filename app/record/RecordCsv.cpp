/*
 * Turns training records into CSV text and saves it. Text passes the name and time columns through
 * Field, and Write puts the whole result into a temporary file before it replaces the target.
 */
#include "app/record/RecordCsv.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace RecordCsv {

std::string Field(const std::string& text) {
    std::string value = text;
    // Done before the quoting, so the apostrophe lands inside the quotes: =A,"B" becomes
    // "'=A,""B""".
    if (!value.empty() && std::string("=+-@\t\r").find(value.front()) != std::string::npos) value.insert(0, "'");
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string Text(const std::vector<CourseRecord>& records) {
    std::string out = "\xEF\xBB\xBF模块,课程,光栅,开始时间,训练分钟,得分\r\n";
    for (const CourseRecord& r : records) {
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.1f", r.activeSeconds / 60.0);
        // A missing score leaves the last column empty, which keeps it apart from a score of 0.
        // Minutes have one decimal: 100 seconds give 1.7.
        out += Field(r.moduleName) + "," + Field(r.course) + "," + Field(r.grating) + "," + Field(r.start) + "," +
               minutes + "," + (r.score ? std::to_string(*r.score) : std::string()) + "\r\n";
    }
    return out;
}

bool Write(const std::filesystem::path& file, const std::vector<CourseRecord>& records) {
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << Text(records);
        // Flushing brings write errors such as a full disk to light before the test below.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The inner block has closed the stream by now, so the finished file is renamed. On failure
    // the old target stays and the temporary file is removed.
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

} // namespace RecordCsv
