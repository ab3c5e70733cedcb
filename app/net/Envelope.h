#pragma once
// What both request layers do with a decoded backend envelope: code 0 or 200 hands the body to Success,
// 401 or -1 opens the login-expired panel (no callback), any other code runs Fail and shows `msg` as a tip.
#include "app/net/HttpFromConfig.h"

#include <string>

void RunEnvelope(HttpFromConfig& config, const std::string& body, int code, const std::string& msg);
