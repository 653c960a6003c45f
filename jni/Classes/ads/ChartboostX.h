#pragma once

#include <string>

/// Chartboost through its Java bridge class (`javaClassPath`), one static Java method per
/// operation. Every call is a no-op when the Java class or method is missing. No delegate is
/// registered: the bridge's questions are answered yes and its events are dropped (see
/// `shouldRequestInterstitial` and friends).
class ChartboostX {
public:
    /// The Java class whose static methods carry the calls.
    static constexpr const char* javaClassPath = "com/medirush/engine/ChartboostBridge";

    /// The one instance; it has no state of its own.
    static ChartboostX* sharedChartboostX();

    void setAppId(const std::string& appId);
    void setAppSignature(const std::string& signature);
    /// Starts a session with the app id and signature set before.
    void startSession();
    /// Loads an interstitial for `location`.
    void cacheInterstitial(const std::string& location);
    /// Shows the interstitial of `location`.
    void showInterstitial(const std::string& location);
    /// Loads the more-apps page.
    void cacheMoreApps();
    /// Shows the more-apps page.
    void showMoreApps();

    // Answers to the bridge class (its native callbacks).
    bool shouldRequestInterstitial(const std::string& location) { return true; }
    bool shouldDisplayInterstitial(const std::string& location) { return true; }
    bool shouldDisplayLoadingViewForMoreApps() { return true; }
    bool shouldRequestMoreApps() { return true; }
    bool shouldDisplayMoreApps() { return true; }

private:
    ChartboostX() = default;
};
