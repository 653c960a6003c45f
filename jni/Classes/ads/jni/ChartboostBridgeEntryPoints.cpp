// The native methods of our Chartboost bridge class (com.medirush.engine.ChartboostBridge,
// ChartboostX::javaClassPath). The game registers no delegate with the bridge: every question
// is answered yes and every event is dropped.
#include <jni.h>

#include "ads/ChartboostX.h"
#include "engine/JniHelper.h"

namespace {

// Maps to the JNI constants, so Java receives exactly 0 or 1 as the 8-bit jboolean.
jboolean answer(bool yes) { return yes ? JNI_TRUE : JNI_FALSE; }

// Looked up again for each question, so this file keeps no pointer between calls from Java.
ChartboostX& chartboost() { return *ChartboostX::sharedChartboostX(); }

}  // namespace

extern "C" {

// The Java VM binds a native method by this exported name, built from package, class and method.
// Renaming either side alone makes the Java call fail with UnsatisfiedLinkError. The jclass
// parameter marks the Java method as static.
JNIEXPORT jboolean JNICALL Java_com_medirush_engine_ChartboostBridge_shouldRequestInterstitial(JNIEnv* env, jclass,
                                                                                               jstring location)
{
    return answer(chartboost().shouldRequestInterstitial(engine::JniHelper::toUtf8(env, location)));
}

// Asked separately from the request question above; both pass the location on as UTF-8 and return
// the shared object's answer.
JNIEXPORT jboolean JNICALL Java_com_medirush_engine_ChartboostBridge_shouldDisplayInterstitial(JNIEnv* env, jclass,
                                                                                               jstring location)
{
    return answer(chartboost().shouldDisplayInterstitial(engine::JniHelper::toUtf8(env, location)));
}

// The empty bodies have to stay exported: a Java call to a native method without an implementation
// throws UnsatisfiedLinkError instead of being ignored.
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didCacheInterstitial(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didFailToLoadInterstitial(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didDismissInterstitial(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didCloseInterstitial(JNIEnv*, jclass, jstring) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didClickInterstitial(JNIEnv*, jclass, jstring) {}

// The more-apps questions carry no location, so there is no text to convert and the environment
// stays unused.
JNIEXPORT jboolean JNICALL Java_com_medirush_engine_ChartboostBridge_shouldDisplayLoadingViewForMoreApps(JNIEnv*,
                                                                                                         jclass)
{
    return answer(chartboost().shouldDisplayLoadingViewForMoreApps());
}

JNIEXPORT jboolean JNICALL Java_com_medirush_engine_ChartboostBridge_shouldRequestMoreApps(JNIEnv*, jclass)
{
    return answer(chartboost().shouldRequestMoreApps());
}

JNIEXPORT jboolean JNICALL Java_com_medirush_engine_ChartboostBridge_shouldDisplayMoreApps(JNIEnv*, jclass)
{
    return answer(chartboost().shouldDisplayMoreApps());
}

// Kept as empty exports for the same reason as the interstitial events; these take no location.
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didFailToLoadMoreApps(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didDismissMoreApps(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didCloseMoreApps(JNIEnv*, jclass) {}
JNIEXPORT void JNICALL Java_com_medirush_engine_ChartboostBridge_didClickMoreApps(JNIEnv*, jclass) {}

}  // extern "C"
