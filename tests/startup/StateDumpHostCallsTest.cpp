/*
 * Makes three calls through the analytics and ad bridges, then parses the state dump with Jansson
 * and checks how they were recorded. A second dump must have an empty list, which shows that
 * dumping also consumes the record. The record outlives a single test, so it has to be emptied
 * first.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <memory>
#include <string>

#include "StateDump.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/HeyZapX.h"
#include "bridge/HostBridge.h"
#include "engine/JniHelper.h"

namespace {

struct JsonDeleter {
    // json_loads hands over a new reference, which this gives back; unique_ptr skips the deleter
    // when parsing failed and the pointer is null.
    void operator()(json_t* j) const { json_decref(j); }
};

// The automation dump lists every attempted host call since the previous dump, with strings,
// numbers and booleans as JSON values of their own kind.
TEST(StateDumpHostCallsTest, DumpListsTheHostCallsSinceTheLastDump)
{
    // Throws away calls recorded earlier in the process; otherwise the count of 3 and the indexes
    // below could be off.
    engine::JniHelper::takeHostCalls();
    GoogleAnalyticsX::GA_sendEvent("Monetization v2", "Ad Requested", "Caf\xC3\xA9 \xF0\x9F\x98\x80");
    HeyZapX::HZ_InitInterstitial("game_start", 42);
    GoogleAnalyticsX::GA_sendScreenMeasurement("bad \xC3 byte");

    json_error_t error;
    std::unique_ptr<json_t, JsonDeleter> dump(json_loads(statedump::dump().c_str(), 0, &error));
    ASSERT_TRUE(dump) << error.text;
    // json_object_get and json_array_get return borrowed references, so these pointers are not
    // released and stay valid only while dump lives.
    json_t* calls = json_object_get(dump.get(), "hostCalls");
    ASSERT_TRUE(json_is_array(calls));
    ASSERT_EQ(json_array_size(calls), 3u);

    json_t* event = json_array_get(calls, 0);
    EXPECT_STREQ(json_string_value(json_object_get(event, "class")), "com/tolmoapps/AdNetworks/AdsHandler");
    EXPECT_STREQ(json_string_value(json_object_get(event, "method")), "GASendEvent");
    json_t* args = json_object_get(event, "args");
    ASSERT_EQ(json_array_size(args), 3u);
    EXPECT_STREQ(json_string_value(json_array_get(args, 0)), "Monetization v2");
    EXPECT_STREQ(json_string_value(json_array_get(args, 2)), "Caf\xC3\xA9 \xF0\x9F\x98\x80");

    json_t* init = json_object_get(json_array_get(calls, 1), "args");
    EXPECT_STREQ(json_string_value(json_array_get(init, 0)), "game_start");
    // The type is checked first because json_integer_value gives 0 for a value that is not an
    // integer.
    ASSERT_TRUE(json_is_integer(json_array_get(init, 1)));
    EXPECT_EQ(json_integer_value(json_array_get(init, 1)), 42);

    json_t* screen = json_object_get(json_array_get(calls, 2), "args");
    EXPECT_STREQ(json_string_value(json_array_get(screen, 0)), "bad \xEF\xBF\xBD byte") << "invalid bytes are replaced";

    std::unique_ptr<json_t, JsonDeleter> next(json_loads(statedump::dump().c_str(), 0, &error));
    ASSERT_TRUE(next);
    EXPECT_EQ(json_array_size(json_object_get(next.get(), "hostCalls")), 0u);
}

}  // namespace
