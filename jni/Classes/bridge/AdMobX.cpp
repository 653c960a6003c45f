/*
 * Forwards the AdMob show and hide requests to the host bridge.
 */
#include "AdMobX.h"

#include "HostBridge.h"

void AdMobX::AM_presentInterstial() { AM_presentInterstialJNI(); }
void AdMobX::AM_hideBanner() { AM_hideBannerJNI(); }
