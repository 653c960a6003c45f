#pragma once

#include <string>

/// The screens' and the start-up's calls into the shared ad service, in one place. Each
/// forwards to `TolmoAdServiceX::sharedTolmoAdServiceX()` when the build has the service;
/// otherwise it logs one line naming the call and does nothing.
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
