/*
 * Builds the server addresses from the running app's settings on each call, adding the shared
 * content folder only to the two content roots.
 */
#include "app/net/HttpsConfig.h"

#include "app/core/App.h"

std::string HttpsConfig::ResourceUrl() { return App().settings.ContentServer + "/Lumitrek"; }
std::string HttpsConfig::FallbackUrl() { return App().settings.FallbackContentServer + "/Lumitrek"; }
std::string HttpsConfig::FormalUrl() { return App().settings.FormalUrl; }
std::string HttpsConfig::FormErrorLog() { return App().settings.FormErrorLog; }
std::string HttpsConfig::ServiceUrl() { return App().settings.ServiceUrl; }
