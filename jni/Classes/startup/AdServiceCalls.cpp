#include "AdServiceCalls.h"

#include "engine/Log.h"

#if __has_include("ads/TolmoAdServiceX.h")
#include "ads/TolmoAdServiceX.h"
#define MEDIRUSH_HAS_AD_SERVICE 1
#endif

namespace adservice {

#ifdef MEDIRUSH_HAS_AD_SERVICE

void initialize() { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_Initialize(); }
void initInterstitial(const std::string& placement) { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_InitInterstitial(placement); }
void showInterstitial(const std::string& placement) { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_ShowInterstitial(placement); }
void initMoreApps() { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_CB_InitMoreApps(); }
void showMoreApps() { TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_CB_ShowMoreApps(); }

#else

namespace {
void notInBuild(const char* call, const std::string& placement = {})
{
    engine::log("Ad service: %s(%s) skipped: the ad service is not part of this build", call, placement.c_str());
}
}  // namespace

void initialize() { notInBuild("NAS_Initialize"); }
void initInterstitial(const std::string& placement) { notInBuild("NAS_InitInterstitial", placement); }
void showInterstitial(const std::string& placement) { notInBuild("NAS_ShowInterstitial", placement); }
void initMoreApps() { notInBuild("NAS_CB_InitMoreApps"); }
void showMoreApps() { notInBuild("NAS_CB_ShowMoreApps"); }

#endif

}  // namespace adservice
