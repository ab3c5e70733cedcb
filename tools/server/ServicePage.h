#pragma once

#include "tools/server/Reply.h"

namespace lt::server {

// The customer-service page that the app's service link points at. It shows fixed text only and
// echoes nothing of the request.
Reply servicePage();

} // namespace lt::server
