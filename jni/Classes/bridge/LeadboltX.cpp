/*
 * Forwards Leadbolt start and banner hiding to the host bridge.
 */
#include "LeadboltX.h"

#include "HostBridge.h"

void LeadboltX::startAds(const std::string& sectionId) { startAdsJNI(sectionId); }
void LeadboltX::hideBannerAds() { hideBannerAdsJNI(); }
