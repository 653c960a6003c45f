/*
 * Forwards the rating request and its text to the host bridge.
 */
#include "RateX.h"

#include "HostBridge.h"

void RateX::rateApp(const std::string& text) { rateAppJNI(text); }
