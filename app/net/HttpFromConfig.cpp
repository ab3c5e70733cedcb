/*
 * Builds request descriptors; the constructors differ in where Url comes from and which optional
 * parts are set. Those for backend calls and error reports put a base address from HttpsConfig in
 * front, while the rest take the URL as given. Members not passed keep the defaults from the
 * class.
 */
#include "app/net/HttpFromConfig.h"

#include "app/net/HttpsConfig.h"

// The base and Interface are joined as they stand, with no slash added between them. The base is
// read now, so a later change to it does not reach this descriptor.
HttpFromConfig::HttpFromConfig(std::string name, const std::string& Interface, HttpStream stream, Callback success,
                               Callback fail)
    : Name(std::move(name)), Url(HttpsConfig::FormalUrl() + Interface), Stream(std::move(stream)),
      Success(std::move(success)), Fail(std::move(fail)) {}

HttpFromConfig::HttpFromConfig(std::string name, const std::string& Interface, HttpStream stream, bool isPopup,
                               Callback success, Callback fail)
    : HttpFromConfig(std::move(name), Interface, std::move(stream), std::move(success), std::move(fail)) {
    // Set in the body because a delegating constructor cannot initialise members itself.
    IsPopup = isPopup;
}

// With two strings the second is appended to the error-log base; with three strings the second is
// a full URL.
HttpFromConfig::HttpFromConfig(std::string name, const std::string& parameters)
    : Name(std::move(name)), Url(HttpsConfig::FormErrorLog() + parameters) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, std::string savePath)
    : Name(std::move(name)), Url(std::move(url)), SavePath(std::move(savePath)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success)
    : Name(std::move(name)), Url(std::move(url)), SavePath(std::move(savePath)), Success(std::move(success)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, std::string savePath, Callback success,
                               Callback fail)
    : Name(std::move(name)), Url(std::move(url)), SavePath(std::move(savePath)), Success(std::move(success)),
      Fail(std::move(fail)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, Callback success)
    : Name(std::move(name)), Url(std::move(url)), Success(std::move(success)) {}

HttpFromConfig::HttpFromConfig(std::string name, std::string url, Callback success, Callback fail)
    : Name(std::move(name)), Url(std::move(url)), Success(std::move(success)), Fail(std::move(fail)) {}
