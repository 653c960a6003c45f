/*
 * Forwards RevMob interstitial requests to the host bridge, keeping no state.
 */
#include "RevMobX.h"

#include "HostBridge.h"

void RevMobX::RM_initInterstial() { RM_initInterstialJNI(); }
void RevMobX::RM_presentInterstial() { RM_presentInterstialJNI(); }
