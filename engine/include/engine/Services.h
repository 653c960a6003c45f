#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/BoundedList.h"
#include "engine/JniHelper.h"
#include "engine/Renderer.h"

namespace engine {

class Director;
class FileUtils;
class NotificationCenter;
class ParticleFileCache;
class SettingsStore;
class TextureCache;

/// What the engine's services are made with; every field has a default.
struct ServicesConfig {
    /// Folder of the pictures, sounds and fonts; empty: paths stay as given.
    std::string resourceDirectory;
    /// The app's own folder for the files it writes (the settings store's file among them);
    /// empty: the user's data folder ($XDG_DATA_HOME/medirush/).
    std::string writableDirectory;
    /// Draws the frames, made by the host on its current GL context; null: the null renderer.
    std::unique_ptr<Renderer> renderer;
    /// Plays the sound; null: the recording null audio.
    std::unique_ptr<Audio> audio;
};

/// The one owner of the engine's global services. They are made together, in a fixed order
/// (files, notification centre, audio, director with its scheduler, action manager and
/// renderer, texture cache, particle files, host-call record), the first time any of them is asked for or by
/// `reset`; so none behaves differently depending on which was touched first. The settings
/// store alone waits for a writable folder (see `settings`). Each service's `instance()`
/// reaches it through `current()`.
class Services {
public:
    /// The services in use, made with a default config on first use.
    static Services& current();
    /// Brings every service back to its first state, made from `config`, in the fixed order:
    /// scenes end, textures, particle files, observers and host calls are forgotten, the settings store loads
    /// from the new writable folder. The host's start call and every test fixture call it.
    static void reset(ServicesConfig config = {});

    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    FileUtils& files() { return *files_; }
    /// The store of the writable folder's "settings.json"; made by `reset` when the config
    /// names a writable folder, else on first use.
    SettingsStore& settings();
    /// Drops the settings store; the next use loads it anew from the file layer's writable
    /// folder (a relaunch).
    void forgetSettings();
    /// Waits for the settings saves still being written on the store's thread (an app sent to
    /// the background may be stopped without another call); nothing when no store is made.
    void waitForSettingsSaves();
    NotificationCenter& notifications() { return *notifications_; }
    Audio& audio() { return *audio_; }
    /// Replaces the audio player; null: the recording null audio.
    void setAudio(std::unique_ptr<Audio> audio);
    Director& director() { return *director_; }
    TextureCache& textures() { return *textures_; }
    /// The particle files read so far; forgotten with the textures.
    ParticleFileCache& particleFiles() { return *particleFiles_; }
    /// Every attempted call of a Java method since the last take (JniHelper records them).
    BoundedList<HostCall>& hostCalls() { return hostCalls_; }

private:
    Services();
    void configure(ServicesConfig config);

    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<ParticleFileCache> particleFiles_;
    BoundedList<HostCall> hostCalls_{JniHelper::hostCallCapacity};
};

}  // namespace engine
