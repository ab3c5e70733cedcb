#pragma once
// File and folder helpers on the local file system; text is UTF-8 without a byte-order mark.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/utility/UtilityTool.h"

class UtilityTool::FileUtility {
public:
    FileUtility() = delete;

    /// Creates the folder and any missing parents; false when that fails.
    static bool CreateDirectory(const std::string& directory);
    /// Creates the parent folder of a file path; false when that fails.
    static bool CreateFileDirectory(const std::string& filePath);
    /// The file's text, or "" when it does not exist or cannot be read.
    static std::string ReadAllText(const std::string& filePath);
    /// The file's bytes, or nothing when it does not exist or cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& filePath);
    /// Creates the parent folder, then replaces the file. The new content is written beside it and renamed
    /// over it, so a failed write never leaves a half-written file under the name. False on failure.
    static bool WriteAllText(const std::string& filePath, std::string_view content);
    static bool WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& data);
    /// Makes the folder's entries writable again and deletes it with all contents; a missing folder is fine.
    static bool DeleteDirectory(const std::string& directory);
    /// The file's length. Throws std::filesystem::filesystem_error when it does not exist.
    static std::int64_t GetFileSize(const std::string& filePath);
    /// Sum of the lengths of every file below the folder (symbolic links are not followed). Throws
    /// std::filesystem::filesystem_error when the folder does not exist.
    static std::int64_t GetFolderSize(const std::string& filePath);
    /// "1023 B", "1.50 KB", "3.00 MB", "1.00 GB".
    static std::string FormatFileSize(std::int64_t bytes);
    /// Deletes the files directly in the folder (subfolders stay), logging each; stops at the first failure.
    static void DeleteAllFilesInFolder(const std::string& path);
    /// Creates folder `filePath` when missing and writes `by` to filePath/fileName. `fileName` must be one
    /// plain name: a name with a path separator, "." or ".." is refused (false, error logged), so a name taken
    /// from a URL cannot write outside the folder.
    static bool SaveFileStream(const std::string& filePath, const std::string& fileName,
                               const std::vector<std::uint8_t>& by);
};
