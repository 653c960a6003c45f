/*
 * Turns each host request into one static Java call, naming the class, the method and the JNI
 * signature for callStatic. The void functions drop its success flag, so their callers cannot tell
 * a failed call from a completed one. The queries replace a missing answer with false or a single
 * space.
 */
#include "HostBridge.h"

#include "JavaStaticCall.h"
#include "engine/JniHelper.h"

using javacall::callStatic;

// The method name is looked up exactly as spelled, so a change here needs the same change on the
// Java side.
void AM_presentInterstialJNI() { callStatic<void>(adsHandlerClassPath, "adMobPresentInterstaial", "()V"); }

void AM_hideBannerJNI() { callStatic<void>(adsHandlerClassPath, "adMobHideBanner", "()V"); }

void GA_sendScreenMeasurementJNI(const std::string& screen)
{
    callStatic<void>(adsHandlerClassPath, "GASendScreenMeasure", "(Ljava/lang/String;)V", screen);
}

void GA_sendEventJNI(const std::string& category, const std::string& action, const std::string& label)
{
    callStatic<void>(adsHandlerClassPath, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     category, action, label);
}

void HZ_InitInterstitialJNI(const std::string& tag, std::int32_t number)
{
    callStatic<void>(adsHandlerClassPath, "initHZInterstitial", "(Ljava/lang/String;I)V", tag, number);
}

void HZ_ShowInterstitialJNI(const std::string& tag)
{
    callStatic<void>(adsHandlerClassPath, "showHZInterstitial", "(Ljava/lang/String;)V", tag);
}

void HZ_InitIncentiveAdJNI() { callStatic<void>(adsHandlerClassPath, "initHZIncentivizedAd", "()V"); }

void HZ_ShowIncentiveAdJNI() { callStatic<void>(adsHandlerClassPath, "showHZIncentivizedAd", "()V"); }

// The J in the signature is a 64-bit Java long, which is why number is std::int64_t; a 32-bit
// argument would fail the signature assertion in callStatic.
void IM_initBanenrJNI(const std::string& appId, std::int64_t number)
{
    callStatic<void>(adsHandlerClassPath, "IM_InitBanner", "(Ljava/lang/String;J)V", appId, number);
}

void startAdsJNI(const std::string& sectionId)
{
    callStatic<void>(adsHandlerClassPath, "startLeadBoltServices", "(Ljava/lang/String;)V", sectionId);
}

void hideBannerAdsJNI() { callStatic<void>(adsHandlerClassPath, "hideLeadBoltBannerAd", "()V"); }

// A missing method or a Java exception also reads as not installed.
bool isApplicationInstalledJNI(const std::string& packageId)
{
    return callStatic<bool>(adsHandlerClassPath, "isApplicationInstalled", "(Ljava/lang/String;)Z", packageId)
        .value_or(false);
}

void rateAppJNI(const std::string& text)
{
    callStatic<void>(adsHandlerClassPath, "rateApp", "(Ljava/lang/String;)V", text);
}

void RM_initInterstialJNI() { callStatic<void>(adsHandlerClassPath, "initRevMobInterstitial", "()V"); }

void RM_presentInterstialJNI() { callStatic<void>(adsHandlerClassPath, "showRevMobInterstitial", "()V"); }

bool isSignedInJni() { return callStatic<bool>(gameCenterClassPath, "isSignedIn", "()Z").value_or(false); }

namespace {
// The result is set to the default before the call, so a failed call never leaves the
// previous answer behind.
const std::string& stringResult(std::string& result, const char* methodName)
{
    result.assign(1, ' ');  // not = " ": GCC 12 at -O3 warns falsely (-Wrestrict) on that form
    // An empty optional, which includes a null from Java, leaves the single space in place; an
    // empty Java string replaces it, so callers can receive either.
    if (auto text = callStatic<std::string>(gameCenterClassPath, methodName, "()Ljava/lang/String;")) result = *text;
    return result;
}
}  // namespace

const std::string& getUserEmailAddressJni()
{
    // Allocated once and never deleted, so the returned reference stays valid even while static
    // objects are destroyed at exit.
    static auto* address = new std::string(" ");
    return stringResult(*address, "getUserEmailAddress");
}

const std::string& getUserGPTokenJni()
{
    static auto* token = new std::string(" ");
    return stringResult(*token, "getUserGPAuthToken");
}

// Goes to the engine's activity class, not to the ad handler.
void openURLJNI(const std::string& url)
{
    callStatic<void>(engine::JniHelper::activityClassPath, "openURL", "(Ljava/lang/String;)V", url);
}
