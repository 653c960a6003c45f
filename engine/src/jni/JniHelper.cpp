/*
 * Connects native code to the Java VM: it gets a JNI environment for the calling thread, finds
 * static Java methods and converts strings both ways. The VM has to be set first; until then env()
 * gives null and lookups give nothing. Threads attached here are detached when they end.
 * findStaticMethod also records each requested call in a bounded list held by Services, which
 * takeHostCalls hands out.
 */
#include "engine/JniHelper.h"

#include <cassert>
#include <limits>
#include <type_traits>

#include "engine/BoundedList.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "text/Utf8.h"

namespace engine {

namespace {

JavaVM* theVm = nullptr;

BoundedList<HostCall>& hostCalls() { return Services::current().hostCalls(); }

// Detaches, when the thread ends, a thread that env() attached; threads the VM made itself
// stay as they are.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
// Stays empty unless env() attaches the thread; Android's runtime aborts when a thread ends while
// still attached.
thread_local ThreadAttachment attachment;

// Android's jni.h declares AttachCurrentThread with JNIEnv**, the JDK's with void**.
template <typename Vm>
jint attachCurrentThread(Vm* vm, JNIEnv** env)
{
    if constexpr (std::is_invocable_v<decltype(&Vm::AttachCurrentThread), Vm*, JNIEnv**, void*>)
        return vm->AttachCurrentThread(env, nullptr);
    else
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { theVm = vm; }

JavaVM* JniHelper::javaVM() { return theVm; }

JNIEnv* JniHelper::env()
{
    if (!theVm) return nullptr;
    JNIEnv* env = nullptr;
    // GetEnv succeeds for threads the VM already knows, so a native thread is attached only at its
    // first call.
    jint status = theVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        log("JniHelper: the Java VM gave no JNI environment (status %d)", static_cast<int>(status));
        return nullptr;
    }
    if (attachCurrentThread(theVm, &env) != JNI_OK) {
        log("JniHelper: could not attach this thread to the Java VM");
        return nullptr;
    }
    attachment.vm = theVm;
    return env;
}

std::optional<JniMethodInfo> JniHelper::findStaticMethod(const char* classPath, const char* methodName,
                                                         const char* signature, std::vector<HostCallArg> recordedArgs)
{
    assert(classPath && methodName && signature &&
           "findStaticMethod needs a class path, a method name and a signature");
    // Recorded before the lookup, so the call is listed even with no VM or no such method.
    hostCalls().push(HostCall{classPath, methodName, std::move(recordedArgs)});
    return lookUpStaticMethod(classPath, methodName, signature);
}

// On success the result holds a local reference to the class, which the caller has to delete on a
// native thread that does not return to Java, or such references pile up.
std::optional<JniMethodInfo> JniHelper::lookUpStaticMethod(const char* classPath, const char* methodName,
                                                           const char* signature)
{
    JNIEnv* env = JniHelper::env();
    if (!env) return std::nullopt;
    // Looking up with an exception pending is undefined; whoever left it did not handle it.
    clearPendingException(env, "an earlier JNI call");
    jclass classId = env->FindClass(classPath);
    if (!classId) {
        // FindClass leaves an exception pending on failure, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return std::nullopt;
    }
    jmethodID methodId = env->GetStaticMethodID(classId, methodName, signature);
    if (!methodId) {
        env->ExceptionClear();
        env->DeleteLocalRef(classId);
        return std::nullopt;
    }
    return JniMethodInfo{env, classId, methodId};
}

std::vector<HostCall> JniHelper::takeHostCalls(std::size_t* dropped) { return hostCalls().take(dropped); }

bool JniHelper::clearPendingException(JNIEnv* env, const char* what)
{
    if (!env || !env->ExceptionCheck()) return false;
    // Describe prints the pending exception with its stack trace, so it has to come before the
    // clear.
    env->ExceptionDescribe();
    env->ExceptionClear();
    log("JniHelper: cleared a Java exception thrown in %s", what);
    return true;
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes characters
// above U+FFFF differently. U+1F600, four bytes in UTF-8, becomes two units here. Returns null
// when the text is too long or the VM cannot make the string.
jstring JniHelper::newJavaString(JNIEnv* env, std::string_view utf8)
{
    std::u16string utf16 = utf8ToUtf16(utf8);
    if (utf16.size() > static_cast<std::size_t>(std::numeric_limits<jsize>::max())) {
        log("JniHelper: a text of %zu UTF-16 units is too long for a Java string", utf16.size());
        return nullptr;
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (!text) clearPendingException(env, "NewString");
    return text;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text)
{
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<std::size_t>(length), u'\0');
    // Copies the units into our own buffer, so there is no VM memory to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (clearPendingException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(utf16);
}

std::u16string JniHelper::utf8ToUtf16(std::string_view utf8) { return utf8::toUtf16(utf8); }

std::string JniHelper::utf16ToUtf8(std::u16string_view utf16) { return utf8::fromUtf16(utf16); }

}  // namespace engine
