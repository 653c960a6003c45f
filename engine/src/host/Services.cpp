#include "engine/Services.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "engine/ParticleFileCache.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "text/DrawnTextCache.h"
#include "text/FontLibrary.h"

namespace engine {

namespace {
// Never destroyed: nodes and textures that outlive main would otherwise call into dead
// services. `reset` brings the same objects back to their first state instead.
Services* theServices = nullptr;
}  // namespace

// The file layer and the settings store are reached here rather than in their own files, which
// stay free of the rest of the engine (a small test program saves settings with them alone).
FileUtils& FileUtils::instance() { return Services::current().files(); }
SettingsStore& SettingsStore::instance() { return Services::current().settings(); }
void SettingsStore::resetInstance() { Services::current().forgetSettings(); }

Services& Services::current()
{
    if (!theServices) reset();
    return *theServices;
}

void Services::reset(ServicesConfig config)
{
    if (!theServices) theServices = new Services();
    theServices->configure(std::move(config));
}

Services::Services()
    : files_(std::make_unique<FileUtils>()), notifications_(std::make_unique<NotificationCenter>()),
      audio_(std::make_unique<NullAudio>()), director_(new Director()), textures_(std::make_unique<TextureCache>()),
      particleFiles_(std::make_unique<ParticleFileCache>())
{
    // The settings store is made by configure, once the writable folder is known.
}

Services::~Services() = default;

void Services::configure(ServicesConfig config)
{
    // Down in the reverse order of making: scenes end first, as they hold textures, observers
    // and sounds; the textures go with the renderer that made them.
    director_->reset();
    textures_->reset();  // its worker too
    particleFiles_->clear();
    DrawnTextCache::instance().clear();
    FontLibrary::instance().forgetPreloads();
    director_->setRenderer(nullptr);
    hostCalls_.take();
    notifications_->removeEveryObserver();
    audio_ = std::make_unique<NullAudio>();

    // Up again in the fixed order.
    files_->setResourceDirectory(config.resourceDirectory);
    files_->setWritablePath(config.writableDirectory);
    files_->setMissingFileNoticeEnabled(true);
    // Without a folder of its own the store waits for its first use to make the user's data
    // folder, so a run that never saves leaves no trace there.
    settings_.reset();
    if (!config.writableDirectory.empty()) settings();
    setAudio(std::move(config.audio));
    director_->setRenderer(std::move(config.renderer));
}

SettingsStore& Services::settings()
{
    if (!settings_) settings_ = std::make_unique<SettingsStore>(files_->writablePath() + "settings.json");
    return *settings_;
}

void Services::forgetSettings() { settings_.reset(); }

void Services::waitForSettingsSaves()
{
    // A failed save has been logged on the store's thread; its values go out with the next one.
    if (settings_) settings_->waitForSaves();
}

void Services::setAudio(std::unique_ptr<Audio> audio)
{
    audio_ = audio ? std::move(audio) : std::make_unique<NullAudio>();
}

}  // namespace engine
