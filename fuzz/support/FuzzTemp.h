#pragma once
// One private folder per fuzzing process for targets whose parser reads files (databases, records).
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace lt::fuzz {

inline const std::filesystem::path& tempFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("lt_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

} // namespace lt::fuzz
