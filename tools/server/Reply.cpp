/*
 * Builds replies with a JSON or plain text body.
 */
#include "tools/server/Reply.h"

#include <nlohmann/json.hpp>

namespace lt::server {

Reply jsonReply(const nlohmann::json& value, int status) {
    Reply r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    // -1 keeps the JSON on one line, and false leaves non-ASCII characters unescaped.
    r.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return r;
}

Reply textReply(int status, std::string text) {
    Reply r;
    r.status = status;
    r.body = std::move(text);
    return r;
}

} // namespace lt::server
