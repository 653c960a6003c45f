/*
 * Passes each call on to the shared ad service, which is fetched anew every time, so these
 * functions keep no pointer or state of their own; placement names go through unchanged.
 */
#include "AdServiceCalls.h"

#include "ads/TolmoAdServiceX.h"

namespace adservice {

void initialize() { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_Initialize(); }
void initInterstitial(const std::string& placement) { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_InitInterstitial(placement); }
void showInterstitial(const std::string& placement) { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_ShowInterstitial(placement); }
void initMoreApps() { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_CB_InitMoreApps(); }
void showMoreApps() { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_CB_ShowMoreApps(); }

}  // namespace adservice
