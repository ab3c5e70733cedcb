/*
 * Reads, writes, measures and deletes files and folders through std::filesystem. Both writers go
 * through writeReplacing, which creates the parent folder, fills a temporary file and renames it
 * over the target. Both readers go through readWhole, whose optional result keeps a missing file
 * apart from an empty one. SaveFileStream checks the bare file name and then joins the same write
 * path. The two size functions use the throwing overloads, so their callers must expect
 * filesystem_error.
 */
#include "app/utility/FileUtility.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/utility/PathUtility.h"
#include "app/utility/StringUtility.h"
#include "app/utility/UtilityLog.h"

namespace fs = std::filesystem;

namespace {

// The temporary file sits in the target's own folder because a rename can replace a file in one
// step only within one file system.
bool writeReplacing(const std::string& filePath, const char* data, std::size_t size) {
    if (!UtilityTool::FileUtility::CreateFileDirectory(filePath)) return false;
    // Process id plus counter give each call its own temporary name, so threads or processes
    // writing the same target do not mix their bytes.
    static std::atomic<unsigned> counter{0};
    const std::string temp = filePath + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data, static_cast<std::streamsize>(size));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream state before
        // the rename replaces the old file.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, filePath, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

std::optional<std::string> readWhole(const std::string& filePath) {
    std::error_code ec;
    // Opening a directory for reading can succeed on Linux, so a path that is not a regular file
    // is turned away first.
    if (!fs::is_regular_file(filePath, ec)) return std::nullopt;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    const auto size = fs::file_size(filePath, ec);
    // The size is only a hint for the reservation; the content is whatever the stream yields up to
    // its end.
    if (!ec) data.reserve(static_cast<std::size_t>(size));
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

} // namespace

bool UtilityTool::FileUtility::CreateDirectory(const std::string& directory) {
    std::error_code ec;
    if (fs::is_directory(directory, ec)) return true;
    fs::create_directories(directory, ec);
    // Looks at the path again instead of using the result of create_directories, which is also
    // false when another process made the folder in between.
    return fs::is_directory(directory, ec);
}

bool UtilityTool::FileUtility::CreateFileDirectory(const std::string& filePath) {
    const fs::path parent = fs::path(filePath).parent_path();
    // A bare name such as "a.txt" has an empty parent and belongs to the current directory, so
    // there is nothing to create.
    return parent.empty() || CreateDirectory(parent.string());
}

std::string UtilityTool::FileUtility::ReadAllText(const std::string& filePath) {
    return readWhole(filePath).value_or(std::string());
}

std::optional<std::vector<std::uint8_t>> UtilityTool::FileUtility::ReadAllBytes(const std::string& filePath) {
    auto data = readWhole(filePath);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

bool UtilityTool::FileUtility::WriteAllText(const std::string& filePath, std::string_view content) {
    return writeReplacing(filePath, content.data(), content.size());
}

bool UtilityTool::FileUtility::WriteAllBytes(const std::string& filePath, const std::vector<std::uint8_t>& data) {
    return writeReplacing(filePath, reinterpret_cast<const char*>(data.data()), data.size());
}

bool UtilityTool::FileUtility::DeleteDirectory(const std::string& directory) {
    std::error_code ec;
    // symlink_status looks at the link itself: a link to a folder or a plain file is left alone
    // and gives false, a missing path gives true.
    if (!fs::is_directory(fs::symlink_status(directory, ec))) return !fs::exists(fs::symlink_status(directory, ec));
    // Read-only entries would stop the deletion: give the owner back full rights first.
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ec);
    // A folder is visited before increment descends into it, so its rights are restored in time
    // for it to be opened.
    for (auto it = fs::recursive_directory_iterator(directory, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Setting permissions follows links and would change a target outside this folder.
        if (it->is_symlink(ec)) continue;
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // A failed permission change must not end the loop through its !ec condition; the
        // remaining entries still need their turn.
        ec.clear();
    }
    // remove_all sets ec afresh, so the result depends on the deletion alone and not on errors met
    // during the walk.
    fs::remove_all(directory, ec);
    return !ec;
}

std::int64_t UtilityTool::FileUtility::GetFileSize(const std::string& filePath) {
    return static_cast<std::int64_t>(fs::file_size(filePath));
}

std::int64_t UtilityTool::FileUtility::GetFolderSize(const std::string& filePath) {
    std::int64_t total = 0;
    // The iterator does not enter linked folders by default, but is_regular_file looks through a
    // link, so links need their own check.
    for (const auto& entry : fs::recursive_directory_iterator(filePath)) {
        if (entry.is_symlink()) continue; // a link is not content of this folder, and may point back up
        if (entry.is_regular_file()) total += static_cast<std::int64_t>(entry.file_size());
    }
    return total;
}

// The unit is chosen from the exact byte count before rounding: 1536 gives "1.50 KB", and 1048575
// is still below the MB limit and gives "1024.00 KB".
std::string UtilityTool::FileUtility::FormatFileSize(std::int64_t bytes) {
    if (bytes < 1024) return StringUtility::Format("{0} B", bytes);
    if (bytes < 1048576) return StringUtility::Format("{0:F2} KB", static_cast<float>(bytes) / 1024.0f);
    if (bytes < 1073741824) return StringUtility::Format("{0:F2} MB", static_cast<float>(bytes) / 1048576.0f);
    return StringUtility::Format("{0:F2} GB", static_cast<float>(bytes) / 1073741824.0f);
}

void UtilityTool::FileUtility::DeleteAllFilesInFolder(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
        UtilityLog::Error("文件夹不存在: " + path);
        return;
    }
    try {
        for (const auto& entry : fs::directory_iterator(path)) {
            // is_directory looks through links, so the second test lets a link to a folder be
            // removed like a file while real subfolders stay.
            if (entry.is_directory(ec) && !entry.is_symlink(ec)) continue;
            // The throwing overload leaves the loop for the catch below; files deleted before that
            // stay deleted.
            fs::remove(entry.path());
            UtilityLog::Log("已删除文件: " + entry.path().string());
        }
        UtilityLog::Log("文件夹 " + path + " 下的所有文件已删除完毕");
    } catch (const fs::filesystem_error& e) {
        UtilityLog::Error(std::string("删除文件时出错: ") + e.what());
    }
}

bool UtilityTool::FileUtility::SaveFileStream(const std::string& filePath, const std::string& fileName,
                                              const std::vector<std::uint8_t>& by) {
    // A NUL is refused because the operating system ends a path there: "a.txt" followed by NUL and
    // ".png" would be created as "a.txt".
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\") != std::string::npos || fileName.find('\0') != std::string::npos) {
        UtilityLog::Error("FileUtility::SaveFileStream: refused file name \"" + fileName + "\"");
        return false;
    }
    if (!CreateDirectory(filePath)) return false;
    return WriteAllBytes(PathUtility::Combine(filePath, fileName), by);
}
