#pragma once

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One argument of an outgoing Java call as the automation dump shows it.
using HostCallArg = std::variant<std::string, std::int64_t, bool>;

/// One attempted call of a static Java method, made or not.
struct HostCall {
    std::string className;  ///< JNI form, slashes: "com/tolmoapps/AdNetworks/AdsHandler"
    std::string method;
    std::vector<HostCallArg> args;
};

/// A static Java method found by `JniHelper::findStaticMethod`. `classId` is a local
/// reference that the caller deletes once the call is made.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classId = nullptr;
    jmethodID methodId = nullptr;
};

/// The engine's JNI support: holds the Java VM, gives each thread its JNI environment and
/// finds static Java methods. Without a VM (the desktop program, unit tests) every lookup
/// fails, so each caller's fall-back applies. Calls come from the engine's main thread.
class JniHelper {
public:
    /// Java class of the engine's activity; its static "openURL" "(Ljava/lang/String;)V"
    /// opens an address in the system.
    static constexpr const char* activityClassPath = "com/medirush/engine/EngineActivity";
    /// Java class of the engine's GL renderer; its native methods are the library's
    /// Java_com_medirush_engine_EngineRenderer_* entry points.
    static constexpr const char* rendererClassPath = "com/medirush/engine/EngineRenderer";

    /// Keeps the VM that loaded the library (JNI_OnLoad); null forgets it.
    static void setJavaVM(JavaVM* vm);
    /// The VM, or null when the process has none.
    static JavaVM* javaVM();
    /// The JNI environment of the calling thread, attaching the thread to the VM first if it
    /// is not attached yet (it is detached again when the thread ends). Null without a VM.
    static JNIEnv* env();

    /// Records the attempted call (class, method, `recordedArgs`) for `takeHostCalls`, then
    /// looks up the static method `methodName` with JNI `signature` of the class at
    /// `classPath` (slashes). Empty when there is no VM, or the class or the method is missing;
    /// the Java exception of a failed lookup is cleared.
    [[nodiscard]] static std::optional<JniMethodInfo> findStaticMethod(const char* classPath, const char* methodName,
                                                                       const char* signature,
                                                                       std::vector<HostCallArg> recordedArgs = {});
    /// The same lookup without the record: for the engine's own Java classes (its audio).
    [[nodiscard]] static std::optional<JniMethodInfo> lookUpStaticMethod(const char* classPath, const char* methodName,
                                                                         const char* signature);
    /// Attempted calls kept for takeHostCalls; older ones are dropped and counted.
    static constexpr std::size_t hostCallCapacity = 10000;
    /// Attempted calls since the last call, oldest first (for the automation dump); `dropped`,
    /// when given, receives how many more were made but no longer kept.
    static std::vector<HostCall> takeHostCalls(std::size_t* dropped = nullptr);

    /// If a Java exception is pending on `env`: writes it to standard error, clears it, logs
    /// one line naming `what` and returns true. A pending exception would make every later JNI
    /// call of this thread undefined.
    static bool clearPendingException(JNIEnv* env, const char* what);

    /// A new local Java string with the text of `utf8` (invalid bytes become U+FFFD). Null, with
    /// nothing pending, when the VM cannot make it.
    [[nodiscard]] static jstring newJavaString(JNIEnv* env, std::string_view utf8);
    /// The text of `text` as UTF-8 (unpaired surrogates become U+FFFD); empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);

    /// UTF-8 to UTF-16. Each maximal ill-formed subsequence (a stray or missing continuation
    /// byte, an overlong form, an encoded surrogate, a value past U+10FFFF) becomes one U+FFFD.
    static std::u16string utf8ToUtf16(std::string_view utf8);
    /// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
    static std::string utf16ToUtf8(std::u16string_view utf16);
};

}  // namespace engine
