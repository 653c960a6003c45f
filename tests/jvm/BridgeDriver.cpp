// Test-only native methods of com.medirush.test.BridgeDriver. Built into libmedirush.so when
// the tests are built, so that the JVM tests drive the very same engine state (Java VM,
// application, host calls) as the library's own entry points.
#include <dlfcn.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "bridge/AdMobX.h"
#include "bridge/GameCenter.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/HeyZapX.h"
#include "bridge/HostBridge.h"
#include "bridge/InMobiX.h"
#include "bridge/LeadboltX.h"
#include "bridge/RateX.h"
#include "bridge/RevMobX.h"
#include "bridge/TolmoReachabilityX.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Layer.h"

namespace {

using Args = std::vector<std::string>;
using Wrapper = std::function<std::string(const Args&, std::int64_t)>;

std::string arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : std::string(); }
std::string text(bool value) { return value ? "true" : "false"; }

template <typename Call>
Wrapper noResult(Call call)
{
    return [call](const Args& args, std::int64_t number) {
        call(args, number);
        return std::string();
    };
}

// Every wrapper of the bridge by its name; the result as text ("" for a void call).
const std::map<std::string, Wrapper>& wrappers()
{
    static const auto* table = new std::map<std::string, Wrapper>{
        {"AdMobX::AM_presentInterstial", noResult([](const Args&, std::int64_t) { AdMobX::AM_presentInterstial(); })},
        {"AdMobX::AM_hideBanner", noResult([](const Args&, std::int64_t) { AdMobX::AM_hideBanner(); })},
        {"GoogleAnalyticsX::GA_sendScreenMeasurement",
         noResult([](const Args& a, std::int64_t) { GoogleAnalyticsX::GA_sendScreenMeasurement(arg(a, 0)); })},
        {"GoogleAnalyticsX::GA_sendEvent",
         noResult([](const Args& a, std::int64_t) {
             GoogleAnalyticsX::GA_sendEvent(arg(a, 0), arg(a, 1), arg(a, 2));
         })},
        {"HeyZapX::HZ_InitInterstitial",
         noResult([](const Args& a, std::int64_t n) { HeyZapX::HZ_InitInterstitial(arg(a, 0), static_cast<int>(n)); })},
        {"HeyZapX::HZ_ShowInterstitial",
         noResult([](const Args& a, std::int64_t) { HeyZapX::HZ_ShowInterstitial(arg(a, 0)); })},
        {"HeyZapX::HZ_InitIncentiveAd", noResult([](const Args&, std::int64_t) { HeyZapX::HZ_InitIncentiveAd(); })},
        {"HeyZapX::HZ_ShowIncentiveAd", noResult([](const Args&, std::int64_t) { HeyZapX::HZ_ShowIncentiveAd(); })},
        {"InMobiX::IM_initBanenr",
         noResult([](const Args& a, std::int64_t n) { InMobiX::IM_initBanenr(arg(a, 0), n); })},
        {"LeadboltX::startAds", noResult([](const Args& a, std::int64_t) { LeadboltX::startAds(arg(a, 0)); })},
        {"LeadboltX::hideBannerAds", noResult([](const Args&, std::int64_t) { LeadboltX::hideBannerAds(); })},
        {"isApplicationInstalledJNI",
         [](const Args& a, std::int64_t) { return text(isApplicationInstalledJNI(arg(a, 0))); }},
        {"TolmoReachabilityX::ReturnNetworkStatus",
         [](const Args&, std::int64_t) { return std::to_string(TolmoReachabilityX::ReturnNetworkStatus()); }},
        {"RateX::rateApp", noResult([](const Args& a, std::int64_t) { RateX::rateApp(arg(a, 0)); })},
        {"RevMobX::RM_initInterstial", noResult([](const Args&, std::int64_t) { RevMobX::RM_initInterstial(); })},
        {"RevMobX::RM_presentInterstial", noResult([](const Args&, std::int64_t) { RevMobX::RM_presentInterstial(); })},
        {"GameCenter::isSignedIn", [](const Args&, std::int64_t) { return text(GameCenter::isSignedIn()); }},
        {"GameCenter::getUserEmailAddress",
         [](const Args&, std::int64_t) { return GameCenter::getUserEmailAddress(); }},
        {"GameCenter::getUserGPAuthToken", [](const Args&, std::int64_t) { return GameCenter::getUserGPAuthToken(); }},
        {"openURLJNI", noResult([](const Args& a, std::int64_t) { openURLJNI(arg(a, 0)); })},
        // Not a wrapper: leaves one local reference behind, to show that the counter counts.
        {"test::leakOneString",
         [](const Args&, std::int64_t) {
             static_cast<void>(engine::JniHelper::env()->NewStringUTF("left behind"));
             return std::string();
         }},
        // Both results of one operation, read after its second call: "first|second".
        {"GameCenter::getUserEmailAddress twice",
         [](const Args&, std::int64_t) {
             const std::string& first = GameCenter::getUserEmailAddress();
             std::string firstCopy = first;
             GameCenter::getUserEmailAddress();
             return firstCopy + "|" + first;
         }},
    };
    return *table;
}

std::string bytesToString(JNIEnv* env, jbyteArray bytes)
{
    if (!bytes) return {};
    std::string out(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

jbyteArray stringToBytes(JNIEnv* env, const std::string& text)
{
    jbyteArray out = env->NewByteArray(static_cast<jsize>(text.size()));
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return out;
}

// The arguments come as UTF-8 bytes that Java made, so that only the bridge's own conversions
// stand between the two sides.
Args argsOf(JNIEnv* env, jobjectArray utf8Args)
{
    Args args;
    if (!utf8Args) return args;
    for (jsize i = 0; i < env->GetArrayLength(utf8Args); ++i) {
        auto bytes = static_cast<jbyteArray>(env->GetObjectArrayElement(utf8Args, i));
        args.push_back(bytesToString(env, bytes));
        env->DeleteLocalRef(bytes);
    }
    return args;
}

const Wrapper* wrapperNamed(JNIEnv* env, jstring name)
{
    auto it = wrappers().find(engine::JniHelper::toUtf8(env, name));
    if (it != wrappers().end()) return &it->second;
    env->ThrowNew(env->FindClass("java/lang/IllegalArgumentException"), "no such wrapper");
    return nullptr;
}

// Takes the touches and keys that reach the running scene.
class InputRecorder : public engine::Layer {
public:
    static engine::Ref<InputRecorder> create() { return engine::makeInitialised<InputRecorder>(); }
    bool init() override
    {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void touchesBegan(const engine::TouchSet& touches) override { record("began", touches); }
    void touchesMoved(const engine::TouchSet& touches) override { record("moved", touches); }
    void touchesEnded(const engine::TouchSet& touches) override { record("ended", touches); }
    void touchesCancelled(const engine::TouchSet& touches) override { record("cancelled", touches); }
    void keyBackClicked() override { events.push_back("key back"); }
    void keyMenuClicked() override { events.push_back("key menu"); }

    static inline std::vector<std::string> events;

private:
    void record(const char* phase, const engine::TouchSet& touches)
    {
        for (const engine::Touch* t : touches) {
            char line[96];
            std::snprintf(line, sizeof line, "%s %d %g %g", phase, t->id, t->location.x, t->location.y);
            events.push_back(line);
        }
    }
};

// Counts the local references that the library's own code makes through the JNI functions and
// does not delete while the counter is installed on a thread's JNIEnv. This JVM's -Xcheck:jni
// does not report local references that pile up in a native frame, so the count is what shows a
// leak. The JDK's own native code runs on the same JNIEnv (class lookup, file names in the
// platform's encoding) and makes and deletes references in its own frames; those neither raise
// nor lower the count, in whatever locale.
class LocalRefCounter {
public:
    explicit LocalRefCounter(JNIEnv* env) : env_(env)
    {
        original = env->functions;
        counting_ = *original;
        counting_.FindClass = findClass;
        counting_.NewString = newString;
        counting_.NewStringUTF = newStringUtf;
        counting_.NewLocalRef = newLocalRef;
        counting_.ExceptionOccurred = exceptionOccurred;
        counting_.GetObjectClass = getObjectClass;
        counting_.CallStaticObjectMethodV = callStaticObjectMethodV;
        counting_.CallStaticObjectMethodA = callStaticObjectMethodA;
        counting_.DeleteLocalRef = deleteLocalRef;
        live = &made_;
        env_->functions = &counting_;
    }
    ~LocalRefCounter()
    {
        env_->functions = original;
        live = nullptr;
    }
    LocalRefCounter(const LocalRefCounter&) = delete;
    LocalRefCounter& operator=(const LocalRefCounter&) = delete;

    /// References that this library made since the counter was installed and has not deleted.
    long liveReferences() const { return static_cast<long>(made_.size()); }

private:
    // Each replacement is reached only through the table, never inlined, so its return address
    // is the code that called the JNI function.
    [[gnu::noinline]] static jclass findClass(JNIEnv* e, const char* name)
    {
        return counted(original->FindClass(e, name), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jstring newString(JNIEnv* e, const jchar* text, jsize length)
    {
        return counted(original->NewString(e, text, length), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jstring newStringUtf(JNIEnv* e, const char* text)
    {
        return counted(original->NewStringUTF(e, text), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jobject newLocalRef(JNIEnv* e, jobject object)
    {
        return counted(original->NewLocalRef(e, object), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jthrowable exceptionOccurred(JNIEnv* e)
    {
        return counted(original->ExceptionOccurred(e), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jclass getObjectClass(JNIEnv* e, jobject object)
    {
        return counted(original->GetObjectClass(e, object), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jobject callStaticObjectMethodV(JNIEnv* e, jclass c, jmethodID m, va_list args)
    {
        return counted(original->CallStaticObjectMethodV(e, c, m, args), __builtin_return_address(0));
    }
    [[gnu::noinline]] static jobject callStaticObjectMethodA(JNIEnv* e, jclass c, jmethodID m, const jvalue* args)
    {
        return counted(original->CallStaticObjectMethodA(e, c, m, args), __builtin_return_address(0));
    }
    static void deleteLocalRef(JNIEnv* e, jobject object)
    {
        if (live) live->erase(object);
        original->DeleteLocalRef(e, object);
    }

    template <typename T>
    static T counted(T reference, void* caller)
    {
        if (reference && live && madeHere(caller)) live->insert(reference);
        return reference;
    }

    // Whether the address lies in the object file (this library) that holds this function.
    static bool madeHere(void* address)
    {
        Dl_info ours{};
        Dl_info theirs{};
        if (!dladdr(reinterpret_cast<void*>(&madeHere), &ours) || !dladdr(address, &theirs)) return false;
        return ours.dli_fbase == theirs.dli_fbase;
    }

    static inline const JNINativeInterface_* original = nullptr;
    static inline std::unordered_set<jobject>* live = nullptr;
    JNIEnv* env_;
    JNINativeInterface_ counting_{};
    std::unordered_set<jobject> made_;
};

}  // namespace

extern "C" {

JNIEXPORT jbyteArray JNICALL Java_com_medirush_test_BridgeDriver_call(JNIEnv* env, jclass, jstring wrapper,
                                                                      jobjectArray utf8Args, jlong number)
{
    const Wrapper* call = wrapperNamed(env, wrapper);
    if (!call) return nullptr;
    return stringToBytes(env, (*call)(argsOf(env, utf8Args), number));
}

// Repeats the call within one native frame, where a leaked local reference would pile up, and
// returns the number of local references left behind.
JNIEXPORT jlong JNICALL Java_com_medirush_test_BridgeDriver_callRepeatedly(JNIEnv* env, jclass, jstring wrapper,
                                                                           jobjectArray utf8Args, jlong number,
                                                                           jint times)
{
    const Wrapper* call = wrapperNamed(env, wrapper);
    if (!call) return -1;
    Args args = argsOf(env, utf8Args);
    LocalRefCounter counter(env);
    for (jint i = 0; i < times; ++i) (*call)(args, number);
    return counter.liveReferences();
}

// Makes the call on a thread that the VM has never seen: the facility attaches it and
// detaches it again when it ends.
JNIEXPORT jbyteArray JNICALL Java_com_medirush_test_BridgeDriver_callOnNewThread(JNIEnv* env, jclass, jstring wrapper,
                                                                                 jobjectArray utf8Args, jlong number)
{
    const Wrapper* call = wrapperNamed(env, wrapper);
    if (!call) return nullptr;
    Args args = argsOf(env, utf8Args);
    std::string result;
    std::thread worker([&] { result = (*call)(args, number); });
    worker.join();
    return stringToBytes(env, result);
}

JNIEXPORT jboolean JNICALL Java_com_medirush_test_BridgeDriver_engineHoldsThisVm(JNIEnv* env, jclass)
{
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return vm && engine::JniHelper::javaVM() == vm ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_medirush_test_BridgeDriver_jniOnLoadAgain(JNIEnv* env, jclass)
{
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    return JNI_OnLoad(vm, nullptr);
}

// "class method arg|arg|..." per host call recorded since the last take.
JNIEXPORT jobjectArray JNICALL Java_com_medirush_test_BridgeDriver_takeHostCalls(JNIEnv* env, jclass)
{
    std::vector<engine::HostCall> calls = engine::JniHelper::takeHostCalls();
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(calls.size()), env->FindClass("[B"), nullptr);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string line = calls[i].className + " " + calls[i].method + " ";
        for (std::size_t a = 0; a < calls[i].args.size(); ++a) {
            if (a > 0) line += "|";
            const engine::HostCallArg& value = calls[i].args[a];
            if (auto* s = std::get_if<std::string>(&value))
                line += *s;
            else if (auto* b = std::get_if<bool>(&value))
                line += text(*b);
            else
                line += std::to_string(std::get<std::int64_t>(value));
        }
        jbyteArray bytes = stringToBytes(env, line);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), bytes);
        env->DeleteLocalRef(bytes);
    }
    return out;
}

// "app=<id> scene=<id> paused=<0|1> frames=<n> width=<w> height=<h> scale=<f>"
JNIEXPORT jstring JNICALL Java_com_medirush_test_BridgeDriver_engineState(JNIEnv* env, jclass)
{
    engine::Director& director = engine::Director::instance();
    char line[256];
    std::snprintf(line, sizeof line, "app=%p scene=%p paused=%d frames=%llu width=%g height=%g scale=%.4f",
                  static_cast<void*>(engine::Application::instance()), static_cast<void*>(director.runningScene()),
                  director.isPaused() ? 1 : 0, static_cast<unsigned long long>(director.frameCount()),
                  director.frameSize().width, director.frameSize().height, director.contentScaleFactor());
    return engine::JniHelper::newJavaString(env, line);
}

JNIEXPORT jboolean JNICALL Java_com_medirush_test_BridgeDriver_installInputRecorder(JNIEnv*, jclass)
{
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return JNI_FALSE;
    scene->addChild(InputRecorder::create(), 1000);
    return JNI_TRUE;
}

JNIEXPORT jobjectArray JNICALL Java_com_medirush_test_BridgeDriver_takeInputEvents(JNIEnv* env, jclass)
{
    std::vector<std::string> events;
    events.swap(InputRecorder::events);
    jobjectArray out =
        env->NewObjectArray(static_cast<jsize>(events.size()), env->FindClass("java/lang/String"), nullptr);
    for (std::size_t i = 0; i < events.size(); ++i) {
        jstring line = engine::JniHelper::newJavaString(env, events[i]);
        env->SetObjectArrayElement(out, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    return out;
}

}  // extern "C"
