#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "LocalHttpServer.h"
#include "ads/ServerSettings.h"
#include "ads/TolmoGRPServer.h"
#include "ads/TolmoHTTPServiceX.h"
#include "bridge/GameCenter.h"
#include "bridge/TolmoReachabilityX.h"
#include "crosspromo/CrossPromoX.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "state/GameManager.h"

namespace configtest {

/// Records what a delegate hears, one line per call: "ads:null", "ads:at_launch=ADMOB/1/Interstitial ...",
/// "catalogue:First,Second".
class RecordingDelegate : public TolmoServiceDelegate {
public:
    void onCrossPromoResponse(const CrossPromoList* list, bool superCrossPromoMode) override
    {
        // A null list is recorded as "catalogue:null" and an empty one as just "catalogue:", so
        // tests can tell the two apart.
        std::string line = "catalogue:";
        if (!list) line += "null";
        for (std::size_t i = 0; list && i < list->size(); ++i) line += (i ? "," : "") + (*list)[i]->getName();
        calls.push_back(line);
        // The list is copied so that a test can look at the items after the callback has returned;
        // null is stored as an empty list.
        lastList = list ? *list : CrossPromoList{};
        lastMode = superCrossPromoMode;
    }
    void onAdMediationResponse(const AdPlacementDictionary* dictionary) override
    {
        std::string line = "ads:";
        if (!dictionary) line += "null";
        // A null dictionary is replaced by an empty temporary, which lives as long as the loop, so
        // the line stays "ads:null".
        for (const auto& [tag, list] : dictionary ? *dictionary : AdPlacementDictionary{}) {
            // "ads:" is four characters long, so the first tag gets no space before it and each
            // later one does.
            line += (line.size() > 4 ? " " : "") + tag + "=";
            for (std::size_t i = 0; i < list.size(); ++i)
                line += (i ? "," : "") + list[i]->getAdName() + "/" + std::to_string(list[i]->getAdPriority());
        }
        calls.push_back(line);
    }
    std::vector<std::string> calls;
    CrossPromoList lastList;
    bool lastMode = false;
};

/// One catalogue item of a document.
struct Game {
    std::string name;
    int priority;
    std::string icon;
};

/// A game implementation document: "at_launch" with the given ad network names (priorities 1,
/// 2, ...), and the games.
inline std::string document(const std::vector<std::string>& launchNetworks, const std::vector<Game>& games,
                            const std::string& extra = "")
{
    // Strings are pasted in without JSON escaping: a backslash in a name must arrive already
    // doubled, and a non-empty extra must end with its own comma.
    std::string doc =
        "{" + extra + "\"adPlacementPriorities\": [{\"adPlacementTag\": \"at_launch\", \"adPriorities\": [";
    // The position sets the priority: {"ADMOB", "HOUSE_AD"} gives ADMOB 1 and HOUSE_AD 2.
    for (std::size_t i = 0; i < launchNetworks.size(); ++i)
        doc += (i ? "," : "") + std::string("{\"adNetworkName\": \"") + launchNetworks[i] +
               "\", \"adTypeTag\": \"Interstitial\", \"priority\": " + std::to_string(i + 1) + "}";
    doc += "]}], \"crossPromo\": {\"crossPromoDetails\": [";
    // Unlike the networks, games carry their own priority, so a test can give ties or an unsorted
    // order; the index only makes the package names differ.
    for (std::size_t i = 0; i < games.size(); ++i)
        doc += (i ? "," : "") + std::string("{\"priority\": ") + std::to_string(games[i].priority) +
               ", \"gameImpl\": {\"gameImplementationName\": \"" + games[i].name + "\", \"icon\": \"" + games[i].icon +
               "\", \"link\": \"market://details?id=com.example." + std::to_string(i) +
               "\", \"gameImplementationKey\": \"k\", \"packageName\": \"com.example." + std::to_string(i) + "\"}}";
    return doc + "]}}";
}

/// A fresh engine and ad service, a fresh configuration client and catalogue, a local server
/// that the client's base URL points at, and a reachable network.
class ConfigFixture : public adstest::AdsFixture {
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        engine::setLogToStderr(false);
        GameManager::resetForTests();
        TolmoGRPServer::resetForTests();
        CrossPromoX::resetForTests();
        ServerSettings::overrideBaseUrl(server.baseUrl());
        TolmoReachabilityX::setStandIn([] { return TolmoReachabilityX::reachable; });
        GameCenter::setStandIn(GameCenter::Account{});
        errors = std::tmpfile();
        // The shipped sample would hide what the files give; each test says what is there.
        resources = dataDir / "resources";
        std::filesystem::create_directories(resources);
        engine::FileUtils::instance().setResourceDirectory(resources.string());
    }
    void TearDown() override
    {
        engine::HttpClient::instance().reset();
        TolmoGRPServer::resetForTests();
        CrossPromoX::resetForTests();
        GameManager::resetForTests();
        TolmoReachabilityX::setStandIn(nullptr);
        GameCenter::setStandIn(std::nullopt);
        // Closed after the resets, because the workers were handed this same stream.
        std::fclose(errors);
        AdsFixture::TearDown();
    }

    /// A worker with the recording delegate, short time-outs and its errors caught.
    engine::Ref<TolmoHTTPServiceX> makeWorker()
    {
        engine::Ref<TolmoHTTPServiceX> worker = TolmoHTTPServiceX::create();
        // The worker gets a pointer to a fixture member, so it must not deliver anything once the
        // fixture is gone.
        worker->setDelagate(&delegate);
        worker->setTimeouts(2, 1);
        worker->setErrorStream(errors);
        return worker;
    }

    /// The "error: " lines written so far.
    std::vector<std::string> errorLines()
    {
        std::fflush(errors);
        // Reading starts at the beginning, so each call returns all lines since the stream was
        // last emptied, not just the new ones. It ends at the end of the file, where later errors
        // are appended.
        std::rewind(errors);
        std::vector<std::string> lines;
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, errors)) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    /// Frames until no request is left, or 10 s of wall time.
    void settle()
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Icon downloads start only once the document has been handled, so the loop watches the
        // pending count instead of waiting for a single answer.
        while (engine::HttpClient::instance().pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // This frame runs even if nothing was pending or the time ran out.
        frame();
    }

    std::string cachePath() const { return (dataDir / "ads.data").string(); }
    static std::string readText(const std::filesystem::path& path)
    {
        // Binary mode keeps the bytes exact for comparisons. A file that cannot be opened reads as
        // an empty string, just like an empty file.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeText(const std::filesystem::path& path, const std::string& text)
    {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the client looks for it.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string key() const { return ServerSettings::current().gameImplementationKey; }

    // Constructed with the fixture, hence before SetUp asks for its base URL.
    testsupport::LocalHttpServer server;
    RecordingDelegate delegate;
    std::FILE* errors = nullptr;
    std::filesystem::path resources;
};

}  // namespace configtest
