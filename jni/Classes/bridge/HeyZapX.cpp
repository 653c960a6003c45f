/*
 * Forwards Heyzap interstitial and rewarded ad requests to the host bridge; no load state is kept
 * here.
 */
#include "HeyZapX.h"

#include "HostBridge.h"

void HeyZapX::HZ_InitInterstitial(const std::string& tag, int number) { HZ_InitInterstitialJNI(tag, number); }
void HeyZapX::HZ_ShowInterstitial(const std::string& tag) { HZ_ShowInterstitialJNI(tag); }
void HeyZapX::HZ_InitIncentiveAd() { HZ_InitIncentiveAdJNI(); }
void HeyZapX::HZ_ShowIncentiveAd() { HZ_ShowIncentiveAdJNI(); }
