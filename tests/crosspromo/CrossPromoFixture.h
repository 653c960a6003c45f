#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "LocalHttpServer.h"
#include "ScreenFixture.h"
#include "ads/ServerSettings.h"
#include "ads/TolmoGRPServer.h"
#include "bridge/GameCenter.h"
#include "bridge/TolmoReachabilityX.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/HttpClient.h"

/// Screen tests of the cross-promotion views: fresh game singletons and catalogue, no network
/// and nobody signed in unless a test says otherwise, and the installed games a test names.
class CrossPromoFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CrossPromoX::resetForTests();
        TolmoGRPServer::resetForTests();
        TolmoReachabilityX::setStandIn([] { return 0; });
        GameCenter::setStandIn(GameCenter::Account{});
        TolmoAdServiceX::sharedTolmoAdServiceX()->setInstalledAppsStandIn(
            [this](const std::string& package) { return installed.count(package) > 0; });
    }
    void TearDown() override
    {
        engine::HttpClient::instance().reset();
        director().reset();
        CrossPromoX::resetForTests();
        TolmoGRPServer::resetForTests();
        TolmoReachabilityX::setStandIn(nullptr);
        GameCenter::setStandIn(std::nullopt);
        ScreenFixture::TearDown();
    }

    CrossPromoX& catalogue() { return *CrossPromoX::sharedCrossPromoX(); }

    /// `count` server games "Game0", "Game1", ... with icons in the writable folder (a copy of
    /// a 57 × 57 picture each), packages "com.example.gameN".
    CrossPromoList serverGames(int count)
    {
        CrossPromoList list;
        for (int i = 0; i < count; ++i) {
            const std::string name = "Game" + std::to_string(i);
            const std::filesystem::path icon = dataDir / (name + ".png");
            std::filesystem::copy_file(std::string(MEDIRUSH_TEST_DATA_DIR) + "/icons/icon_rgba.png", icon,
                                       std::filesystem::copy_options::overwrite_existing);
            list.push_back(CrossPromo::create(i + 1, name, "http://127.0.0.1/" + name, icon.string(),
                                              "market://details?id=com.example.game" + std::to_string(i), "",
                                              "com.example.game" + std::to_string(i)));
        }
        return list;
    }

    static std::vector<std::string> namesOf(const CrossPromoList& list)
    {
        std::vector<std::string> names;
        for (const auto& item : list) names.push_back(item->getName());
        return names;
    }

    std::set<std::string> installed;
};
