#include "DesktopHost.h"

#include <unistd.h>

#include <filesystem>

#include "ads/ServerSettings.h"
#include "bridge/TolmoReachabilityX.h"
#include "crosspromo/CrossPromoEntry.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "startup/GameStart.h"

namespace desktophost {

namespace fs = std::filesystem;

std::string resourceDirectory(const HostOptions& options)
{
    if (!options.resourceDir.empty()) return fs::absolute(options.resourceDir).string();
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::absolute("Images").string();
    return (exe.parent_path() / "Images").string();
}

void startGame(const HostOptions& options, std::unique_ptr<engine::Renderer> renderer,
               std::unique_ptr<engine::Audio> audio, std::string& error)
{
    std::string resources = resourceDirectory(options);
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) {
        // Runs on, without pictures: the game logs each missing one.
        error = "resource folder \"" + resources + "\" not found";
    }
    engine::host::StartConfig config;
    config.frameSize = options.frameSize;
    config.resourceDirectory = resources;
    if (!options.dataDir.empty()) {
        fs::create_directories(options.dataDir, ec);
        // Runs on: the settings store logs each save it cannot make.
        if (ec) error = "cannot make the data folder \"" + options.dataDir + "\": " + ec.message();
        config.writableDirectory = fs::absolute(options.dataDir).string();
    }
    config.renderer = std::move(renderer);
    config.audio = std::move(audio);
    engine::seedRandom(options.seedGiven ? options.seed : 0);
    if (!options.configServer.empty()) {
        // No Java side to ask: a server named on the command line is taken as reachable.
        ServerSettings::overrideBaseUrl(options.configServer);
        TolmoReachabilityX::setStandIn([] { return TolmoReachabilityX::reachable; });
    }
    game::registerApplication();
    engine::host::start(std::move(config));
    // A headless run gives the same frames for the same script on any machine.
    engine::TextureCache::instance().setWaitForPreloadsEachFrame(options.headless);
    // An unknown name is reported; the game runs on from its main menu.
    std::string sceneError;
    if (!options.openScene.empty() && !CrossPromoEntry::open(options.openScene, sceneError))
        error += (error.empty() ? "" : "; ") + sceneError;
}

}  // namespace desktophost
