/*
 * Plays sound by calling static Java methods over JNI. callJava finds the method, passes it to a
 * callback and tidies up afterwards, and small helpers adapt it to the signatures in use. The
 * class changes its own state before it calls Java, so that state does not depend on whether the
 * call worked. An effect has two numbers, the handle given to the caller and the id that Java
 * returned, and javaHandles_ leads from the first to the second.
 */
#include "audio/java/JavaAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/JniHelper.h"

namespace engine {

namespace {

// Calls the static method `name` with `signature` of the Java audio class; false when the
// VM, the class or the method is missing. `call` makes the call with the method found.
template <typename Call>
bool callJava(const char* name, const char* signature, Call call)
{
    std::optional<JniMethodInfo> method = JniHelper::lookUpStaticMethod(JavaAudio::classPath, name, signature);
    if (!method) return false;
    call(*method);
    // Further lookups and calls are not allowed while a Java exception is pending, so one thrown
    // by the method is cleared here and cannot spoil the next call.
    JniHelper::clearPendingException(method->env, name);
    // Local references are otherwise freed only when native code returns to Java, so a
    // long-running native loop would pile them up.
    method->env->DeleteLocalRef(method->classId);
    return true;
}

void callVoid(const char* name)
{
    callJava(name, "()V", [](JniMethodInfo& m) { m.env->CallStaticVoidMethod(m.classId, m.methodId); });
}

// withLoop picks both the signature and the argument list. The two must agree, because the
// variadic JNI call does not check its arguments; without withLoop the value of loop is ignored.
void callWithPath(const char* name, const std::string& file, jboolean loop, bool withLoop)
{
    std::string path = FileUtils::instance().fullPathForFilename(file);
    callJava(name, withLoop ? "(Ljava/lang/String;Z)V" : "(Ljava/lang/String;)V", [&](JniMethodInfo& m) {
        jstring text = JniHelper::newJavaString(m.env, path);
        if (!text) return;
        if (withLoop)
            m.env->CallStaticVoidMethod(m.classId, m.methodId, text, loop);
        else
            m.env->CallStaticVoidMethod(m.classId, m.methodId, text);
        m.env->DeleteLocalRef(text);
    });
}

void callWithVolume(const char* name, float volume)
{
    callJava(name, "(F)V", [&](JniMethodInfo& m) {
        m.env->CallStaticVoidMethod(m.classId, m.methodId, static_cast<jfloat>(volume));
    });
}

}  // namespace

void JavaAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    music_ = file;
    musicPlaying_ = true;
    callWithPath("playBackgroundMusic", file, loop ? JNI_TRUE : JNI_FALSE, true);
}

void JavaAudio::stopBackgroundMusic()
{
    musicPlaying_ = false;
    callVoid("stopBackgroundMusic");
}

void JavaAudio::pauseBackgroundMusic()
{
    musicPlaying_ = false;
    callVoid("pauseBackgroundMusic");
}

void JavaAudio::resumeBackgroundMusic()
{
    // Stopping leaves music_ set, so a resume after a stop counts as playing again; only an empty
    // name is turned away.
    if (music_.empty()) return;
    musicPlaying_ = true;
    callVoid("resumeBackgroundMusic");
}

void JavaAudio::preloadEffect(const std::string& file) { callWithPath("preloadEffect", file, JNI_FALSE, false); }

// Returns a handle even when Java plays nothing, so the caller cannot tell a silent effect by its
// handle.
unsigned JavaAudio::playEffect(const std::string& file, bool loop)
{
    unsigned handle = startEffect(file);
    std::string path = FileUtils::instance().fullPathForFilename(file);
    // Stays 0, and is stored as such, when the method or the Java string cannot be had.
    int javaHandle = 0;
    callJava("playEffect", "(Ljava/lang/String;Z)I", [&](JniMethodInfo& m) {
        jstring text = JniHelper::newJavaString(m.env, path);
        if (!text) return;
        javaHandle = m.env->CallStaticIntMethod(m.classId, m.methodId, text, loop ? JNI_TRUE : JNI_FALSE);
        m.env->DeleteLocalRef(text);
    });
    // Java's stream ids of ended effects are dropped when the map grows; stopping one is harmless.
    if (javaHandles_.size() >= 256) javaHandles_.erase(javaHandles_.begin());
    // The map is sorted by handle, so the entry dropped above has the lowest one, the oldest as
    // long as the count has not wrapped. The map holds at most 256 entries.
    javaHandles_[handle] = javaHandle;
    return handle;
}

void JavaAudio::stopEffect(unsigned handle)
{
    auto it = javaHandles_.find(handle);
    // A handle that is unknown, already stopped or dropped from the map ends here without a call
    // to Java.
    if (it == javaHandles_.end()) return;
    int javaHandle = it->second;
    javaHandles_.erase(it);
    callJava("stopEffect", "(I)V", [&](JniMethodInfo& m) {
        m.env->CallStaticVoidMethod(m.classId, m.methodId, static_cast<jint>(javaHandle));
    });
}

void JavaAudio::pauseAllEffects() { callVoid("pauseAllEffects"); }

void JavaAudio::resumeAllEffects() { callVoid("resumeAllEffects"); }

void JavaAudio::stopAllEffects()
{
    javaHandles_.clear();
    callVoid("stopAllEffects");
}

namespace {
// A volume in [0, 1]; a value that is no number keeps `current`.
float volumeFrom(float volume, float current) { return std::isnan(volume) ? current : std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

void JavaAudio::setBackgroundMusicVolume(float volume)
{
    // 1.7 is stored as 1 and -0.3 as 0; NaN leaves the volume as it was, and that value is sent
    // again.
    musicVolume_ = volumeFrom(volume, musicVolume_);
    callWithVolume("setBackgroundMusicVolume", musicVolume_);
}

void JavaAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = volumeFrom(volume, effectsVolume_);
    callWithVolume("setEffectsVolume", effectsVolume_);
}

}  // namespace engine
