// Test-only native methods of com.medirush.test.AdsDriver: what the JVM ad tests need to see of
// and do to the ad service beyond the app's own entry points. Built into libmedirush.so with
// the tests, next to BridgeDriver.cpp.
#include <jni.h>

#include <string>
#include <vector>

#include "ads/NetworkAdObj.h"
#include "ads/TolmoAdServiceX.h"
#include "ads/TolmoHouseAdsX.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

jbyteArray stringToBytes(JNIEnv* env, const std::string& text)
{
    jbyteArray out = env->NewByteArray(static_cast<jsize>(text.size()));
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return out;
}

std::string stringAt(JNIEnv* env, jobjectArray array, jsize i)
{
    auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    std::string out = engine::JniHelper::toUtf8(env, text);
    env->DeleteLocalRef(text);
    return out;
}

TolmoAdServiceX& service() { return *TolmoAdServiceX::sharedTolmoAdServiceX(); }

}  // namespace

extern "C" {

// The engine's log lines since the last take, as UTF-8.
JNIEXPORT jobjectArray JNICALL Java_com_medirush_test_AdsDriver_takeLogLines(JNIEnv* env, jclass)
{
    std::vector<std::string> lines = engine::takeLogLines();
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(lines.size()), env->FindClass("[B"), nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        jbyteArray bytes = stringToBytes(env, lines[i]);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), bytes);
        env->DeleteLocalRef(bytes);
    }
    return out;
}

JNIEXPORT void JNICALL Java_com_medirush_test_AdsDriver_showInterstitial(JNIEnv* env, jclass, jstring placement)
{
    service().NAS_ShowInterstitial(engine::JniHelper::toUtf8(env, placement));
}

// The placement's ready reports, or null before its first one.
JNIEXPORT jintArray JNICALL Java_com_medirush_test_AdsDriver_readyList(JNIEnv* env, jclass, jstring placement)
{
    const TolmoAdServiceX::NetworkList* ready = service().readyList(engine::JniHelper::toUtf8(env, placement));
    if (!ready) return nullptr;
    std::vector<jint> ids(ready->begin(), ready->end());
    jintArray out = env->NewIntArray(static_cast<jsize>(ids.size()));
    if (out) env->SetIntArrayRegion(out, 0, static_cast<jsize>(ids.size()), ids.data());
    return out;
}

// A server configuration: entry i is (tags[i], names[i], priorities[i], types[i]).
JNIEXPORT void JNICALL Java_com_medirush_test_AdsDriver_configure(JNIEnv* env, jclass, jobjectArray tags,
                                                                  jobjectArray names, jintArray priorities,
                                                                  jobjectArray types)
{
    AdPlacementDictionary dictionary;
    std::vector<jint> values(static_cast<std::size_t>(env->GetArrayLength(priorities)));
    env->GetIntArrayRegion(priorities, 0, static_cast<jsize>(values.size()), values.data());
    for (jsize i = 0; i < env->GetArrayLength(tags); ++i) {
        NetworkAdList& list = dictionary[stringAt(env, tags, i)];
        list.push_back(NetworkAdObj::create(stringAt(env, names, i), static_cast<int>(list.size()),
                                            values[static_cast<std::size_t>(i)], stringAt(env, types, i)));
    }
    service().configureDictionary(&dictionary);
}

JNIEXPORT jint JNICALL Java_com_medirush_test_AdsDriver_bannerCursor(JNIEnv*, jclass)
{
    return static_cast<jint>(service().bannerCursor());
}

// True while the house banner is in the running scene.
JNIEXPORT jboolean JNICALL Java_com_medirush_test_AdsDriver_houseBannerShown(JNIEnv*, jclass)
{
    engine::Menu* banner = TolmoHouseAdsX::sharedTolmoHouseAdsX()->bannerMenu();
    return banner && banner->isRunning() ? JNI_TRUE : JNI_FALSE;
}

// The folder the pictures load from (the game's start sets none yet).
JNIEXPORT void JNICALL Java_com_medirush_test_AdsDriver_setResourceDirectory(JNIEnv* env, jclass, jstring path)
{
    engine::FileUtils::instance().setResourceDirectory(engine::JniHelper::toUtf8(env, path));
}

JNIEXPORT void JNICALL Java_com_medirush_test_AdsDriver_showHouseBanner(JNIEnv*, jclass)
{
    TolmoHouseAdsX::sharedTolmoHouseAdsX()->NHA_showHouseBannerAd();
}

JNIEXPORT void JNICALL Java_com_medirush_test_AdsDriver_hideHouseBanner(JNIEnv*, jclass)
{
    TolmoHouseAdsX::sharedTolmoHouseAdsX()->NHA_hideHouseBannerAd();
}

}  // extern "C"
