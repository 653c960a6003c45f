#pragma once

#include <cstdint>
#include <string>

/// InMobi through the app's ad handler.
class InMobiX {
public:
    /// Sets up the InMobi banner for the account `appId`.
    static void IM_initBanenr(const std::string& appId, std::int64_t number);
};
