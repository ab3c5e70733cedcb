#pragma once
// Server roots, the backend API base, the log endpoint and the backend API paths. The addresses belong to
// the deployment, so they are read from the settings file (App().settings) each time they are asked for.
#include <string>

class HttpsConfig {
public:
    HttpsConfig() = delete;

    /// Content root: the content server followed by "/Lumitrek", no trailing "/".
    static std::string ResourceUrl();
    /// Fallback content root, same layout.
    static std::string FallbackUrl();
    /// Backend API base (path "/app", no trailing "/").
    static std::string FormalUrl();
    /// Log-service tracking endpoint; its query already ends with "&".
    static std::string FormErrorLog();
    /// Customer-service link.
    static std::string ServiceUrl();

    static inline const std::string SendCode = "/send_code";
    /// The trailing blank is part of the path as the backend documents it; requests trim the URL.
    static inline const std::string ModifyPassword = "/forget_password ";
    static inline const std::string CodeLogin = "/code_register_login";
    static inline const std::string PasswordLogin = "/login";
    static inline const std::string UserWriteOff = "/user_write_off";
    static inline const std::string UserHomePage = "/user_home_page";
    static inline const std::string UserVisionLabels = "/user_vision_labels";
};
