#pragma once
// One private folder per fuzzing process for targets whose parser reads files (databases, records).
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lt::fuzz {

/// This process's folder, emptied when first asked for and removed when the process ends.
inline const std::filesystem::path& tempFolder() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("lt_fuzz_" + std::to_string(::getpid()));
        Folder() {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

} // namespace lt::fuzz
