/*
 * Passes each notice on to the code that shows it: tips go to OtherTool, the overlay and the
 * panels to the HotUpdateCtr instance, looked up anew on each call.
 */
#include "app/net/NetFeedback.h"

#include "app/core/HotUpdateCtr.h"
#include "app/core/OtherTool.h"
#include "engine/core/Log.h"

void NetFeedback::TipWarning(const std::string& text) { OtherTool::TipWarning(text); }

void NetFeedback::WaitLoadActiveSet(bool isPopup) {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->WaitLoadActiveSet(isPopup);
}

void NetFeedback::OpenLoginExpired() {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->OpenLoginExpired();
}

void NetFeedback::OpenNotReachable() {
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->OpenNotReachable();
}
