/*
 * Forwards screen views and events to the host bridge, with texts and argument order unchanged.
 */
#include "GoogleAnalyticsX.h"

#include "HostBridge.h"

void GoogleAnalyticsX::GA_sendScreenMeasurement(const std::string& screen) { GA_sendScreenMeasurementJNI(screen); }
void GoogleAnalyticsX::GA_sendEvent(const std::string& category, const std::string& action, const std::string& label)
{
    GA_sendEventJNI(category, action, label);
}
