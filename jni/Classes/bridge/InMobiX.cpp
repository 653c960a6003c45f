/*
 * Forwards the InMobi banner setup to the host bridge unchanged.
 */
#include "InMobiX.h"

#include "HostBridge.h"

void InMobiX::IM_initBanenr(const std::string& appId, std::int64_t number) { IM_initBanenrJNI(appId, number); }
