#pragma once

#include <string>
#include <string_view>

/// Where the configuration client asks and who it says it is. Build settings (CMake cache
/// variables of jni/CMakeLists.txt, passed to ServerSettings.cpp alone); a host may point a run
/// at another server before the client starts.
struct ServerSettings {
    std::string gameImplementationKey;  ///< 36-character UUID text
    std::string baseUrl;                ///< production server, without a trailing '/'
    std::string testBaseUrl;            ///< used instead in dev mode, which the game never turns on

    /// True for an http:// or https:// address, the only kinds the client asks.
    static constexpr bool isServerAddress(std::string_view text)
    {
        return text.substr(0, 7) == "http://" || text.substr(0, 8) == "https://";
    }
    /// The values of this build, with the base URL of `overrideBaseUrl` if one was set.
    static const ServerSettings& current();
    /// Replaces the production base URL for the rest of the process (desktop `--config-server`,
    /// tests). A trailing '/' is dropped.
    static void overrideBaseUrl(const std::string& url);
};
