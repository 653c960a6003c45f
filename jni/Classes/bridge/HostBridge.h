#pragma once

#include <cstdint>
#include <string>

// The JNI functions of the Java host bridge: each calls one static method of the app's Java
// side and is wrapped by a static method of a per-network class (AdMobX, GameCenter, ...),
// which is what the rest of the game calls. They are plain C++ functions: nothing outside the
// library calls them, and std::string arguments let a text with an embedded NUL pass whole.
//
// Every call is recorded for the automation dump. When the Java method is missing (always on
// the desktop, which has no Java VM) the call does nothing: false for a boolean, " " for a
// string. A Java exception thrown by the method is written to standard error and cleared.

/// Java class paths (JNI form) of the app's Java side.
inline constexpr const char* adsHandlerClassPath = "com/tolmoapps/AdNetworks/AdsHandler";
inline constexpr const char* gameCenterClassPath = "com/android/googleplayservices/GameCenter";

void AM_presentInterstialJNI();
void AM_hideBannerJNI();
void GA_sendScreenMeasurementJNI(const std::string& screen);
void GA_sendEventJNI(const std::string& category, const std::string& action, const std::string& label);
void HZ_InitInterstitialJNI(const std::string& tag, std::int32_t number);
void HZ_ShowInterstitialJNI(const std::string& tag);
void HZ_InitIncentiveAdJNI();
void HZ_ShowIncentiveAdJNI();
void IM_initBanenrJNI(const std::string& appId, std::int64_t number);
void startAdsJNI(const std::string& sectionId);
void hideBannerAdsJNI();
/// True when the package `packageId` is installed.
bool isApplicationInstalledJNI(const std::string& packageId);
void rateAppJNI(const std::string& text);
void RM_initInterstialJNI();
void RM_presentInterstialJNI();
/// True only when the Java side says the player is signed in to the games service.
bool isSignedInJni();
/// The signed-in player's e-mail address, or " " when there is none. The string is the
/// operation's own and is overwritten by its next call.
const std::string& getUserEmailAddressJni();
/// The signed-in player's auth token, or " " when there is none. Overwritten by the next call.
const std::string& getUserGPTokenJni();
/// Opens `url` in the system through the engine activity's static openURL.
void openURLJNI(const std::string& url);
