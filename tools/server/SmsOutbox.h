#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace lt::server {

// Stands in for the SMS gateway: every code "sent" is appended as one line "PHONE CODE".
class SmsOutbox {
public:
    explicit SmsOutbox(std::filesystem::path path);
    // Appends and flushes the line; false when the file could not be written.
    bool send(const std::string& phone, const std::string& code);

private:
    std::filesystem::path path_;
    std::mutex mutex_;
};

} // namespace lt::server
