// Backend replies: the envelope both request layers decode, the records decoded from a reply's data, and
// the text the log shows of it. Any bytes end in a record, nothing, or a log text without the token.
#include "app/account/HomePageConfig.h"
#include "app/account/LoginRegistConfig.h"
#include "app/net/HttpWeb.h"
#include "app/net/TokenRedaction.h"
#include "app/net/WebTask.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto a = HttpWeb::DecodeEnvelope(text);
    const auto b = WebTask::DecodeEnvelope(text);
    if (a.has_value() != b.has_value()) __builtin_trap(); // both layers read replies the same way
    HomePageData::FromJson(text);
    LoginRegistData::FromJson(text);
    MyUserInfoGameStatic::FromJson(text);
    if (LoggedReply(text).size() > kLoggedReplyBytes + 64) __builtin_trap();
    return 0;
}
