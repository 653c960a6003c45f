/*
 * Checks the build's server values at compile time and keeps them in one process-wide object.
 * Readers see it as const, while overrideBaseUrl changes it in place, so a reference taken from
 * current() also shows a later override.
 */
#include "ServerSettings.h"

#include <string_view>

#ifndef MEDIRUSH_GAME_IMPLEMENTATION_KEY
#error "the server settings come from jni/CMakeLists.txt; this file must be built with its compile definitions"
#endif

namespace {

constexpr bool isUuid(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The dashes give the 8-4-4-4-12 grouping of a UUID; every other position must hold a hex
        // digit of either case.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (dash ? c != '-' : !hex) return false;
    }
    return true;
}

static_assert(isUuid(MEDIRUSH_GAME_IMPLEMENTATION_KEY), "MEDIRUSH_GAME_IMPLEMENTATION_KEY must be a 36-character UUID");
static_assert(ServerSettings::isServerAddress(MEDIRUSH_CONFIG_SERVER_URL) &&
                  ServerSettings::isServerAddress(MEDIRUSH_CONFIG_SERVER_TEST_URL),
              "MEDIRUSH_CONFIG_SERVER_URL and MEDIRUSH_CONFIG_SERVER_TEST_URL must be http:// or https:// addresses");

ServerSettings& settings()
{
    static ServerSettings values{MEDIRUSH_GAME_IMPLEMENTATION_KEY, MEDIRUSH_CONFIG_SERVER_URL,
                                 MEDIRUSH_CONFIG_SERVER_TEST_URL};
    return values;
}

}  // namespace

const ServerSettings& ServerSettings::current() { return settings(); }

void ServerSettings::overrideBaseUrl(const std::string& url)
{
    // All trailing slashes go, not just one: "host//" becomes "host". The test URL is left as
    // built.
    std::string base = url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    settings().baseUrl = base;
}
