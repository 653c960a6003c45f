// The static native methods of the engine's Java renderer (com.medirush.engine.EngineRenderer,
// engine::JniHelper::rendererClassPath). The renderer calls every one of them on its GL thread,
// which is the engine's main thread.
#include <jni.h>

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "startup/SurfaceTouches.h"

namespace {

// Copies a Java primitive array into a vector that native code owns, so there is nothing to hand
// back to the VM afterwards. The caller names the element type and the array type follows from the
// arguments, which lets one body serve int and float arrays through the matching region getter.
template <typename Element, typename ArrayType>
std::vector<Element> copyArray(JNIEnv* env, ArrayType array,
                               void (JNIEnv::*getRegion)(ArrayType, jsize, jsize, Element*))
{
    // A null array counts as empty, because GetArrayLength must not be called on null.
    if (!array) return {};
    // The vector takes the array's length first and the copy below asks for exactly that many
    // elements, so it stays within both.
    std::vector<Element> out(static_cast<std::size_t>(env->GetArrayLength(array)));
    (env->*getRegion)(array, 0, static_cast<jsize>(out.size()), out.data());
    return out;
}

// Ids and points of one touch event; nothing before the surface exists, as there is no frame
// to place the points in.
std::vector<engine::Touch> touchesOf(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys)
{
    if (!engine::host::hasView()) return {};
    std::vector<jint> idValues = copyArray<jint>(env, ids, &JNIEnv::GetIntArrayRegion);
    std::vector<jfloat> xValues = copyArray<jfloat>(env, xs, &JNIEnv::GetFloatArrayRegion);
    std::vector<jfloat> yValues = copyArray<jfloat>(env, ys, &JNIEnv::GetFloatArrayRegion);
    // The cast below reads jint storage as int, so the build has to stop on a platform where the
    // sizes differ.
    static_assert(sizeof(jint) == sizeof(int) && sizeof(jfloat) == sizeof(float));
    // The spans only view the three vectors, which stay alive until the conversion has returned
    // its own list. The frame size is read for each event, so the flip of y follows the current
    // height.
    return surfaceTouchesToWindow(std::span<const int>(reinterpret_cast<const int*>(idValues.data()), idValues.size()),
                                  xValues, yValues, engine::Director::instance().frameSize());
}

// Hands one event's touches to the engine; an event without usable touches is dropped.
void deliverTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys,
                    void (*deliver)(const std::vector<engine::Touch>&))
{
    std::vector<engine::Touch> touches = touchesOf(env, ids, xs, ys);
    if (!touches.empty()) deliver(touches);
}

}  // namespace

extern "C" {

// Works only while the host has no view, so the Java side has to call it before the start.
JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeSetFolders(JNIEnv* env, jclass,
                                                                                jstring resourceFolder,
                                                                                jstring writableFolder)
{
    // A late call returns here and leaves the folders set earlier in force.
    if (engine::host::hasView()) {
        engine::log("Host: folders handed over after the start are ignored");
        return;
    }
    engine::host::setDeviceFolders(engine::JniHelper::toUtf8(env, resourceFolder),
                                   engine::JniHelper::toUtf8(env, writableFolder));
}

// Lets only surfaces with two positive sides through: 1280 x 720 starts the host, while 1280 x 0
// is logged and dropped.
JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height)
{
    if (width <= 0 || height <= 0) {
        // A zero height would make the content scale infinite.
        engine::log("Host: ignored a surface of %d x %d pixels", static_cast<int>(width), static_cast<int>(height));
        return;
    }
    engine::host::nativeInit(width, height);
}

JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat dtSeconds)
{
    // A clock that jumps back must not run the game backwards.
    engine::host::nativeRender(std::isfinite(dtSeconds) && dtSeconds > 0 ? dtSeconds : 0.0f);
}

// Begin, move, end and cancel share the path through deliverTouches and differ only in the engine
// function they pass to it. The arrays are parallel: entry i of each describes the same finger.
JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeTouchesBegin(JNIEnv* env, jclass, jintArray ids,
                                                                                  jfloatArray xs, jfloatArray ys)
{
    deliverTouches(env, ids, xs, ys, engine::host::touchesBegin);
}

JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                                 jfloatArray xs, jfloatArray ys)
{
    deliverTouches(env, ids, xs, ys, engine::host::touchesMove);
}

JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeTouchesEnd(JNIEnv* env, jclass, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys)
{
    deliverTouches(env, ids, xs, ys, engine::host::touchesEnd);
}

// Kept apart from the end event so that the engine can tell an interrupted touch from a lifted
// finger.
JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                   jfloatArray xs, jfloatArray ys)
{
    deliverTouches(env, ids, xs, ys, engine::host::touchesCancel);
}

// Key events carry no data, so they go straight to the host without conversion.
JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeKeyBack(JNIEnv*, jclass)
{
    engine::host::keyBack();
}

JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeKeyMenu(JNIEnv*, jclass)
{
    engine::host::keyMenu();
}

// Runs on the GL thread like the other calls, so a pause cannot overlap a frame being rendered.
JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) { engine::host::pause(); }

JNIEXPORT void JNICALL Java_com_medirush_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass)
{
    engine::host::resume();
}

}  // extern "C"
