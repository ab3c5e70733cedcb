#pragma once
// The training record as a CSV file for parents (UTF-8 with a byte-order mark, so spreadsheet programs
// read the Chinese names; CRLF rows as RFC 4180 has them).
#include "app/record/TrainingRecordStore.h"

#include <filesystem>
#include <string>
#include <vector>

namespace RecordCsv {

/// One field: quoted (with doubled quotes) when it holds a comma, quote or line break. A field that a
/// spreadsheet would run as a formula (starting with =, +, -, @, tab or CR) gets a leading apostrophe:
/// course and grating names come from downloaded content.
std::string Field(const std::string& text);
/// The whole file's text: a header row and one row per course.
std::string Text(const std::vector<CourseRecord>& records);
/// Writes Text(records) to `file` through a temporary file renamed into place; false when it cannot.
bool Write(const std::filesystem::path& file, const std::vector<CourseRecord>& records);

} // namespace RecordCsv
