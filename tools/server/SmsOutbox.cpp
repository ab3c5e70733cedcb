/*
 * Appends one line per code to a file that is opened and closed again on each send.
 */
#include "tools/server/SmsOutbox.h"

#include <fcntl.h>
#include <unistd.h>

namespace lt::server {

SmsOutbox::SmsOutbox(std::filesystem::path path) : path_(std::move(path)) {}

bool SmsOutbox::send(const std::string& phone, const std::string& code) {
    std::lock_guard lock(mutex_);
    // The outbox holds live codes: readable by this user only.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string line = phone + " " + code + "\n";
    // A partial write counts as failure. The return below closes first, so the descriptor is
    // released either way.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    return ::close(fd) == 0 && written;
}

} // namespace lt::server
