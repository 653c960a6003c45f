#pragma once

#include <string>

/// Analytics through the app's ad handler.
class GoogleAnalyticsX {
public:
    /// Reports that the screen named `screen` is shown.
    static void GA_sendScreenMeasurement(const std::string& screen);
    /// Sends one analytics event.
    static void GA_sendEvent(const std::string& category, const std::string& action, const std::string& label);
};
