#pragma once

#include <string>

/// Short forms of the shared ad service's calls for screen code:
/// `TolmoAdServiceX::sharedTolmoAdServiceX()->NAS_...`.
namespace adservice {

/// `NAS_Initialize`.
void initialize();
/// `NAS_InitInterstitial(placement)`.
void initInterstitial(const std::string& placement);
/// `NAS_ShowInterstitial(placement)`.
void showInterstitial(const std::string& placement);
/// `NAS_CB_InitMoreApps`.
void initMoreApps();
/// `NAS_CB_ShowMoreApps`: the Chartboost more-apps page.
void showMoreApps();

}  // namespace adservice
