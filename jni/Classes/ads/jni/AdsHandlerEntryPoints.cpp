// The native methods of the app's Java ad handler (com.tolmoapps.AdNetworks.AdsHandler). The
// handler must call them on the engine's main thread. Java strings are converted to UTF-8 from
// their UTF-16 text (the JNI "modified UTF-8" differs for characters outside the BMP and for
// NUL); the service copies what it keeps, and the converted text goes when the call returns.
#include <jni.h>

#include <optional>
#include <string>

#include "ads/TolmoAdServiceX.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

// The text of a Java string, or nothing for a null reference.
std::optional<std::string> textOf(JNIEnv* env, jstring text)
{
    if (!text) return std::nullopt;
    return engine::JniHelper::toUtf8(env, text);
}

TolmoAdServiceX& service() { return *TolmoAdServiceX::sharedTolmoAdServiceX(); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_interstitialReady(JNIEnv* env, jclass, jint network,
                                                                                  jstring placement)
{
    std::optional<std::string> name = textOf(env, placement);
    // A report without a placement cannot be filed under one.
    if (!name) {
        engine::log("AdsHandler: interstitialReady without a placement ignored");
        return;
    }
    service().NAS_InterstitialReady(network, *name);
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env, jclass,
                                                                                         jint network,
                                                                                         jstring placement)
{
    std::optional<std::string> name = textOf(env, placement);
    if (!name) {
        engine::log("AdsHandler: interstitialFailedToLoad without a placement ignored");
        return;
    }
    service().NAS_InterstitialFailedToLoad(network, *name);
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint network)
{
    service().NAS_BannerLoaded(network);
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass, jint network)
{
    service().NAS_BannerFailedToLoad(network);
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass)
{
    service().NAS_RewardUser();
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass, jstring title,
                                                                                     jstring message)
{
    std::optional<std::string> titleText = textOf(env, title);
    std::optional<std::string> messageText = textOf(env, message);
    service().NAS_showNativeMessageBox(titleText ? titleText->c_str() : nullptr,
                                       messageText ? messageText->c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_checkApplicationInstalled(JNIEnv*, jclass,
                                                                                          jint installed)
{
    service().NAS_checkApplicationInstalled(installed != 0);
}

JNIEXPORT void JNICALL Java_com_tolmoapps_AdNetworks_AdsHandler_signInStatus(JNIEnv*, jclass, jint status)
{
    service().NAS_signInStatus(status);
}

}  // extern "C"
