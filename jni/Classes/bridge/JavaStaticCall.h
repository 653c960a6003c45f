#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/JniHelper.h"

namespace javacall {

template <typename T>
struct JavaType;
template <>
struct JavaType<void> {
    static constexpr const char* code = "V";
};
template <>
struct JavaType<bool> {
    static constexpr const char* code = "Z";
};
template <>
struct JavaType<std::int32_t> {
    static constexpr const char* code = "I";
};
template <>
struct JavaType<std::int64_t> {
    static constexpr const char* code = "J";
};
template <>
struct JavaType<std::string> {
    static constexpr const char* code = "Ljava/lang/String;";
};

/// The JNI signature that a call with these C++ types needs: "(Ljava/lang/String;I)V".
template <typename Result, typename... Args>
std::string signatureOf()
{
    std::string signature = "(";
    ((signature += JavaType<Args>::code), ...);
    return signature + ")" + JavaType<Result>::code;
}

inline engine::HostCallArg recorded(const std::string& value) { return value; }
inline engine::HostCallArg recorded(std::int32_t value) { return std::int64_t{value}; }
inline engine::HostCallArg recorded(std::int64_t value) { return value; }

/// One outgoing call to a static Java method: the lookup, the Java strings of the arguments
/// (made in argument order) and, when it ends, the deletion of the class reference and then
/// of every string.
class StaticCall {
public:
    StaticCall(const char* classPath, const char* methodName, const char* signature,
               std::vector<engine::HostCallArg> recordedArgs)
        : what_(methodName),
          info_(engine::JniHelper::findStaticMethod(classPath, methodName, signature, std::move(recordedArgs)))
    {
    }
    ~StaticCall()
    {
        if (!info_) return;
        info_->env->DeleteLocalRef(info_->classId);
        for (jstring text : strings_) info_->env->DeleteLocalRef(text);
    }
    StaticCall(const StaticCall&) = delete;
    StaticCall& operator=(const StaticCall&) = delete;

    /// True when the method was found.
    bool found() const { return info_.has_value(); }
    /// True when every argument string could be made.
    bool argumentsReady() const { return !stringFailed_; }
    JNIEnv* env() const { return info_->env; }
    jclass classId() const { return info_->classId; }
    jmethodID methodId() const { return info_->methodId; }

    jstring toJava(const std::string& value)
    {
        jstring text = engine::JniHelper::newJavaString(info_->env, value);
        if (text)
            strings_.push_back(text);
        else
            stringFailed_ = true;
        return text;
    }
    jint toJava(std::int32_t value) { return value; }
    jlong toJava(std::int64_t value) { return value; }

    /// Clears an exception that the Java method threw; true if there was one.
    bool threw() { return engine::JniHelper::clearPendingException(info_->env, what_); }

private:
    const char* what_;
    std::optional<engine::JniMethodInfo> info_;
    std::vector<jstring> strings_;
    bool stringFailed_ = false;
};

/// Calls the static Java method `methodName` of `classPath` with `args` (std::string,
/// std::int32_t for "I", std::int64_t for "J"). Empty when the method is missing, an argument
/// string could not be made, the method threw, or (for a string result) Java returned null.
/// A boolean result is true only when Java returned true. The call is recorded either way.
template <typename Result, typename... Args>
auto callStatic(const char* classPath, const char* methodName, const char* signature, const Args&... args)
    -> std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>
{
    assert((signature == signatureOf<Result, Args...>()) && "the JNI signature does not match the C++ argument types");
    using Answer = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;
    StaticCall call(classPath, methodName, signature, {recorded(args)...});
    if (!call.found()) return Answer{};
    // A braced list is evaluated left to right: the strings are made in argument order.
    std::tuple<decltype(call.toJava(args))...> javaArgs{call.toJava(args)...};
    if (!call.argumentsReady()) return Answer{};
    JNIEnv* env = call.env();
    if constexpr (std::is_void_v<Result>) {
        std::apply([&](auto... a) { env->CallStaticVoidMethod(call.classId(), call.methodId(), a...); }, javaArgs);
        return !call.threw();
    } else if constexpr (std::is_same_v<Result, bool>) {
        jboolean result = std::apply(
            [&](auto... a) { return env->CallStaticBooleanMethod(call.classId(), call.methodId(), a...); }, javaArgs);
        if (call.threw()) return Answer{};
        return Answer{result == JNI_TRUE};
    } else if constexpr (std::is_same_v<Result, std::int32_t>) {
        jint result = std::apply(
            [&](auto... a) { return env->CallStaticIntMethod(call.classId(), call.methodId(), a...); }, javaArgs);
        if (call.threw()) return Answer{};
        return Answer{result};
    } else {
        static_assert(std::is_same_v<Result, std::string>, "results are void, bool, std::int32_t or std::string");
        jobject result = std::apply(
            [&](auto... a) { return env->CallStaticObjectMethod(call.classId(), call.methodId(), a...); }, javaArgs);
        if (call.threw() || !result) return Answer{};
        std::string text = engine::JniHelper::toUtf8(env, static_cast<jstring>(result));
        env->DeleteLocalRef(result);
        return Answer{std::move(text)};
    }
}

}  // namespace javacall
