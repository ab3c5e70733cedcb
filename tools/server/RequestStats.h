#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace lt::server {

// How many requests arrived per path since start or the last reset.
class RequestStats {
public:
    void count(const std::string& path);
    std::map<std::string, std::int64_t> snapshot();
    void reset();

private:
    std::mutex mutex_;
    std::map<std::string, std::int64_t> counts_;
};

} // namespace lt::server
