/*
 * Appends codes to a file opened anew for each call, under a mutex.
 */
#include "tools/server/SmsOutbox.h"

#include <cstdio>

namespace lt::server {

SmsOutbox::SmsOutbox(std::filesystem::path path) : path_(std::move(path)) {}

bool SmsOutbox::send(const std::string& phone, const std::string& code) {
    std::lock_guard lock(mutex_);
    std::FILE* f = std::fopen(path_.c_str(), "a");
    if (!f) return false;
    const std::string line = phone + " " + code + "\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose() flushes buffered data, so its result counts too; calling it first closes the file
    // even after a short write.
    return std::fclose(f) == 0 && written;
}

} // namespace lt::server
