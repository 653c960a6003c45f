#pragma once

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "EngineFixture.h"
#include "ads/NetworkAdObj.h"
#include "ads/TolmoAdServiceX.h"
#include "ads/TolmoHouseAdsX.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace adstest {

/// One recorded host call as "Class.method(arg, arg)", the class by its last path part:
/// "AdsHandler.GASendEvent(Monetization v2, Ad Requested, Interstitial AdMob game_start)".
inline std::string describe(const engine::HostCall& call)
{
    std::string text = call.className.substr(call.className.rfind('/') + 1) + "." + call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) text += ", ";
        const engine::HostCallArg& arg = call.args[i];
        if (const auto* s = std::get_if<std::string>(&arg))
            text += *s;
        else if (const auto* n = std::get_if<std::int64_t>(&arg))
            text += std::to_string(*n);
        else
            text += std::get<bool>(arg) ? "true" : "false";
    }
    return text + ")";
}

/// Host calls attempted since the last take, described.
inline std::vector<std::string> takeHostCalls()
{
    std::vector<std::string> out;
    for (const engine::HostCall& call : engine::JniHelper::takeHostCalls()) out.push_back(describe(call));
    return out;
}

/// The analytics event call as takeHostCalls describes it.
inline std::string event(const std::string& category, const std::string& action, const std::string& label)
{
    return "AdsHandler.GASendEvent(" + category + ", " + action + ", " + label + ")";
}

/// Log lines that begin with `prefix`, since the last take (the others are dropped too).
inline std::vector<std::string> takeLogLines(const std::string& prefix = "")
{
    std::vector<std::string> out;
    for (std::string& line : engine::takeLogLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(std::move(line));
    return out;
}

/// A configuration entry list from (name, priority, type) triples, ids counted from 0.
struct Entry {
    std::string name;
    int priority;
    std::string type;
};
inline NetworkAdList entries(const std::vector<Entry>& list)
{
    NetworkAdList out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(NetworkAdObj::create(list[i].name, static_cast<int>(i), list[i].priority, list[i].type));
    return out;
}

/// A fresh engine, a fresh ad service and house ads, and empty host-call and log records.
class AdsFixture : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ASSERT_EQ(engine::JniHelper::javaVM(), nullptr) << "unit tests run without a Java VM";
        TolmoHouseAdsX::resetForTests();
        TolmoAdServiceX::resetForTests();
        engine::JniHelper::takeHostCalls();
        engine::takeLogLines();
    }
    void TearDown() override
    {
        TolmoHouseAdsX::resetForTests();
        EngineFixture::TearDown();
    }

    TolmoAdServiceX& service() { return *TolmoAdServiceX::sharedTolmoAdServiceX(); }
    /// The service with the built-in lists and nothing recorded yet.
    TolmoAdServiceX& initialisedService()
    {
        service().NAS_Initialize();
        engine::JniHelper::takeHostCalls();
        engine::takeLogLines();
        return service();
    }
};

}  // namespace adstest
