#include "DesktopHost.h"

#include <unistd.h>

#include <filesystem>

#include "ads/ServerSettings.h"
#include "crosspromo/CrossPromoEntry.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Host.h"
#include "engine/Random.h"
#include "engine/SdlAudioFactory.h"
#include "startup/GameStart.h"
#include "startup/TolmoReachabilityX.h"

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

void installAudio(bool real) { engine::Audio::setInstance(real ? engine::createSdlAudio() : nullptr); }

bool startGame(const HostOptions& options, std::string& error)
{
    std::string resources = resourceDirectory(options);
    std::error_code ec;
    if (!fs::is_directory(resources, ec)) {
        // Runs on, without pictures: the game logs each missing one.
        error = "resource folder \"" + resources + "\" not found";
    }
    engine::FileUtils::instance().setResourceDirectory(resources);
    if (!options.dataDir.empty()) {
        fs::create_directories(options.dataDir, ec);
        engine::FileUtils::instance().setWritablePath(fs::absolute(options.dataDir).string());
    }
    engine::seedRandom(options.seedGiven ? options.seed : 0);
    if (!options.configServer.empty()) {
        // No Java side to ask: a server named on the command line is taken as reachable.
        ServerSettings::overrideBaseUrl(options.configServer);
        TolmoReachabilityX::setStandIn([] { return TolmoReachabilityX::reachable; });
    }
    game::registerApplication();
    engine::host::nativeInit(static_cast<int>(options.frameSize.width), static_cast<int>(options.frameSize.height));
    if (!options.openScene.empty() && !CrossPromoEntry::open(options.openScene, error)) return false;
    return true;
}

}  // namespace desktophost
