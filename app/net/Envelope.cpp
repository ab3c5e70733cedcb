/*
 * Turns a decoded envelope code into one outcome. TextContent is set before Success runs, so the
 * callback can read it; Fail runs before the tip.
 */
#include "app/net/Envelope.h"

#include "app/net/NetFeedback.h"

void RunEnvelope(HttpFromConfig& config, const std::string& body, int code, const std::string& msg) {
    switch (code) {
    case 0:
    case 200:
        config.TextContent = body;
        config.RunSuccess();
        break;
    case 401:
    case -1:
        NetFeedback::OpenLoginExpired();
        break;
    default:
        config.RunFail();
        NetFeedback::TipWarning(msg);
        break;
    }
}
