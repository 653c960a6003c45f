#include "engine/JniHelper.h"

#include <cassert>
#include <limits>
#include <type_traits>

#include "engine/Log.h"

namespace engine {

namespace {

JavaVM* theVm = nullptr;

std::vector<HostCall>& hostCalls()
{
    static auto* calls = new std::vector<HostCall>();
    return *calls;
}
constexpr std::size_t hostCallLimit = 10000;  // a dump that never comes must not grow memory forever

// Detaches, when the thread ends, a thread that env() attached; threads the VM made itself
// stay as they are.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) vm->DetachCurrentThread();
    }
};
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

constexpr char16_t replacementCharacter = u'\uFFFD';

void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { theVm = vm; }

JavaVM* JniHelper::javaVM() { return theVm; }

JNIEnv* JniHelper::env()
{
    if (!theVm) return nullptr;
    JNIEnv* env = nullptr;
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
    std::vector<HostCall>& calls = hostCalls();
    if (calls.size() >= hostCallLimit) calls.erase(calls.begin(), calls.begin() + hostCallLimit / 2);
    calls.push_back(HostCall{classPath, methodName, std::move(recordedArgs)});

    JNIEnv* env = JniHelper::env();
    if (!env) return std::nullopt;
    // Looking up with an exception pending is undefined; whoever left it did not handle it.
    clearPendingException(env, "an earlier JNI call");
    jclass classId = env->FindClass(classPath);
    if (!classId) {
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

std::vector<HostCall> JniHelper::takeHostCalls()
{
    std::vector<HostCall> out;
    out.swap(hostCalls());
    return out;
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* what)
{
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    log("JniHelper: cleared a Java exception thrown in %s", what);
    return true;
}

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
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (clearPendingException(env, "GetStringRegion")) return {};
    return utf16ToUtf8(utf16);
}

std::u16string JniHelper::utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    const std::size_t n = utf8.size();
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    std::size_t i = 0;
    while (i < n) {
        unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte per lead byte; the range excludes
        // overlong forms, UTF-16 surrogates and values past U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(replacementCharacter);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
            if (j >= n || byteAt(j) < min || byteAt(j) > max) {
                complete = false;
                break;
            }
            c = (c << 6) | (byteAt(j) & 0x3F);
        }
        if (complete)
            appendUtf16(out, c);
        else
            out.push_back(replacementCharacter);  // the bytes so far; the offending byte starts afresh
        i = j;
    }
    return out;
}

std::string JniHelper::utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = replacementCharacter;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace engine
