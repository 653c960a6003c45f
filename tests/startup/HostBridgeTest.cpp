/*
 * Checks the C++ wrappers around the Java side in a process that has no Java VM. A table pairs
 * each wrapper call with the result it must fall back to and the host call it must leave in
 * JniHelper's record. Further tests cover the lifetime of returned strings and the limit on the
 * record's length. The record is shared by the whole process, and taking it empties it, so the
 * tests depend on when it is taken.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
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
#include "engine/JniHelper.h"

using engine::HostCall;
using engine::HostCallArg;
using engine::JniHelper;

namespace {

// Class paths use slashes, the form in which JNI looks classes up. They are compared with the
// recorded className exactly.
const char* const adsHandler = "com/tolmoapps/AdNetworks/AdsHandler";
const char* const gameCenter = "com/android/googleplayservices/GameCenter";

// One row of the table. Results of every type are turned into text, so that void, bool, integer
// and string wrappers can share one loop and one comparison.
struct NoVmCase {
    const char* wrapper;
    std::function<std::string()> call;  // the call's result as text; "" for void
    std::string expectedResult;
    HostCall expectedCall;
};

class HostBridgeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no wrapper is called if a
        // VM is present after all.
        ASSERT_EQ(JniHelper::javaVM(), nullptr) << "unit tests run without a Java VM";
        // Drops calls left by earlier tests in this process; the tests count what they find in the
        // record.
        JniHelper::takeHostCalls();
    }
};

std::string text(bool value) { return value ? "true" : "false"; }

// Adapts a void wrapper to the table's signature by returning an empty string. The callable is
// captured by value because the returned function outlives this call.
template <typename Call>
std::function<std::string()> noResult(Call call)
{
    return [call] {
        call();
        return std::string();
    };
}

// Without a VM every lookup fails: each call is a no-op with its documented result, and the
// attempt still shows in the host calls of the automation dump.
TEST_F(HostBridgeTest, WithoutVmEveryCallIsANoOpAndStillRecorded)
{
    // Text with a two-byte and a four-byte UTF-8 character, which must reach the record byte for
    // byte. JNI's modified UTF-8 encodes the four-byte one differently, so plain ASCII would not
    // show a conversion. It must outlive the table, where a lambda holds it by reference.
    const std::string emoji = "Caf\xC3\xA9 \xF0\x9F\x98\x80";
    // Method names are matched letter by letter, odd spellings included, since Java finds a method
    // by its exact name. Arguments are given as std::string or std::int64_t so that type and value
    // are both compared: -7 checks the sign, and 5000000000 does not fit in 32 bits. The fallbacks
    // are false, 0 and a single space.
    const std::vector<NoVmCase> cases = {
        {"AdMobX::AM_presentInterstial",
         noResult([] { AdMobX::AM_presentInterstial(); }),
         "",
         {adsHandler, "adMobPresentInterstaial", {}}},
        {"AdMobX::AM_hideBanner", noResult([] { AdMobX::AM_hideBanner(); }), "", {adsHandler, "adMobHideBanner", {}}},
        {"GoogleAnalyticsX::GA_sendScreenMeasurement",
         noResult([&] { GoogleAnalyticsX::GA_sendScreenMeasurement(emoji); }),
         "",
         {adsHandler, "GASendScreenMeasure", {emoji}}},
        {"GoogleAnalyticsX::GA_sendEvent",
         noResult([] { GoogleAnalyticsX::GA_sendEvent("Monetization v2", "Ad Requested", "game_start"); }),
         "",
         {adsHandler,
          "GASendEvent",
          {std::string("Monetization v2"), std::string("Ad Requested"), std::string("game_start")}}},
        {"HeyZapX::HZ_InitInterstitial",
         noResult([] { HeyZapX::HZ_InitInterstitial("game_end", -7); }),
         "",
         {adsHandler, "initHZInterstitial", {std::string("game_end"), std::int64_t{-7}}}},
        {"HeyZapX::HZ_ShowInterstitial",
         noResult([] { HeyZapX::HZ_ShowInterstitial("game_end"); }),
         "",
         {adsHandler, "showHZInterstitial", {std::string("game_end")}}},
        {"HeyZapX::HZ_InitIncentiveAd",
         noResult([] { HeyZapX::HZ_InitIncentiveAd(); }),
         "",
         {adsHandler, "initHZIncentivizedAd", {}}},
        {"HeyZapX::HZ_ShowIncentiveAd",
         noResult([] { HeyZapX::HZ_ShowIncentiveAd(); }),
         "",
         {adsHandler, "showHZIncentivizedAd", {}}},
        {"InMobiX::IM_initBanenr",
         noResult([] { InMobiX::IM_initBanenr("im-app", 5000000000LL); }),
         "",
         {adsHandler, "IM_InitBanner", {std::string("im-app"), std::int64_t{5000000000LL}}}},
        {"LeadboltX::startAds",
         noResult([] { LeadboltX::startAds("section-1"); }),
         "",
         {adsHandler, "startLeadBoltServices", {std::string("section-1")}}},
        {"LeadboltX::hideBannerAds",
         noResult([] { LeadboltX::hideBannerAds(); }),
         "",
         {adsHandler, "hideLeadBoltBannerAd", {}}},
        {"isApplicationInstalledJNI",
         [] { return text(isApplicationInstalledJNI("com.example.game")); },
         "false",
         {adsHandler, "isApplicationInstalled", {std::string("com.example.game")}}},
        {"TolmoReachabilityX::ReturnNetworkStatus",
         [] { return std::to_string(TolmoReachabilityX::ReturnNetworkStatus()); },
         "0",
         {adsHandler, "NetworkIsPresent", {}}},
        {"RateX::rateApp",
         noResult([] { RateX::rateApp("Rate Medi Rush"); }),
         "",
         {adsHandler, "rateApp", {std::string("Rate Medi Rush")}}},
        {"RevMobX::RM_initInterstial",
         noResult([] { RevMobX::RM_initInterstial(); }),
         "",
         {adsHandler, "initRevMobInterstitial", {}}},
        {"RevMobX::RM_presentInterstial",
         noResult([] { RevMobX::RM_presentInterstial(); }),
         "",
         {adsHandler, "showRevMobInterstitial", {}}},
        {"GameCenter::isSignedIn",
         [] { return text(GameCenter::isSignedIn()); },
         "false",
         {gameCenter, "isSignedIn", {}}},
        {"GameCenter::getUserEmailAddress",
         [] { return GameCenter::getUserEmailAddress(); },
         " ",
         {gameCenter, "getUserEmailAddress", {}}},
        {"GameCenter::getUserGPAuthToken",
         [] { return GameCenter::getUserGPAuthToken(); },
         " ",
         {gameCenter, "getUserGPAuthToken", {}}},
        {"openURLJNI",
         noResult([] { openURLJNI("market://details?id=com.example.game"); }),
         "",
         {JniHelper::activityClassPath, "openURL", {std::string("market://details?id=com.example.game")}}},
    };
    for (const NoVmCase& c : cases) {
        SCOPED_TRACE(c.wrapper);
        // The wrapper runs here, so the record must be taken after this line. Taking it in each
        // round leaves the next row with its own call alone.
        EXPECT_EQ(c.call(), c.expectedResult);
        std::vector<HostCall> calls = JniHelper::takeHostCalls();
        // Guards calls[0] below. Being fatal, it ends the whole test, so the rows after a failing
        // one are not tried.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.expectedCall.className);
        EXPECT_EQ(calls[0].method, c.expectedCall.method);
        EXPECT_EQ(calls[0].args, c.expectedCall.args);
    }
}

TEST_F(HostBridgeTest, StringResultFallsBackToASpaceOnEveryCall)
{
    // Bound as a reference, not copied, because the checks below compare addresses: repeated calls
    // must return the same string object, and the two getters different ones.
    const std::string& first = GameCenter::getUserEmailAddress();
    EXPECT_EQ(first, " ");
    EXPECT_EQ(&GameCenter::getUserEmailAddress(), &first) << "the result string is the operation's own";
    EXPECT_NE(&GameCenter::getUserGPAuthToken(), &first) << "address and token have strings of their own";
}

TEST_F(HostBridgeTest, RecordKeepsTheNewestCallsWhenNobodyTakesThem)
{
    // Well over the 10000 calls allowed below, so older entries have to be dropped along the way.
    // The loop index goes in as an argument and marks each call's age.
    for (int i = 0; i < 25000; ++i) HeyZapX::HZ_InitInterstitial("game_start", i);
    std::vector<HostCall> calls = JniHelper::takeHostCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_LE(calls.size(), 10000u);
    // The last index, 24999, must be at the end: the newest call is kept and the order is
    // preserved. Argument 0 is the name, argument 1 the index.
    EXPECT_EQ(calls.back().args.at(1), HostCallArg(std::int64_t{24999}));
    // A second take finds nothing, which shows that taking hands over the calls and clears the
    // record.
    EXPECT_TRUE(JniHelper::takeHostCalls().empty());
}

}  // namespace
