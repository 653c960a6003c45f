/*
 * Passes the host's start, frame, touch, key, pause and resume calls into the engine, with one
 * process-wide HostState behind them. On a device, nativeInit turns the stored folders into a
 * StartConfig for start, which rebuilds the services and runs a new application from the factory.
 * The started flag decides what a later nativeInit means: a recreated GL context while it is set,
 * a full start once shutdown has cleared it.
 */
#include "engine/Host.h"

#include "audio/java/JavaAudio.h"
#include "engine/Gles2Renderer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Services.h"
#include "engine/TextureCache.h"

namespace engine::host {

namespace {
struct HostState {
    std::function<std::unique_ptr<Application>()> factory;
    std::unique_ptr<Application> application;
    bool started = false;
    std::string deviceResources;
    std::string deviceWritable;
};
// Allocated on first use and never deleted, so no static destructor tears the application down at
// process exit.
HostState& state()
{
    static auto* s = new HostState();
    return *s;
}
}  // namespace

void setApplicationFactory(std::function<std::unique_ptr<Application>()> factory)
{
    state().factory = std::move(factory);
}

void start(StartConfig config)
{
    HostState& s = state();
    // The application of an earlier run goes before the services it used.
    s.application.reset();
    Size frame = config.frameSize;
    Services::reset(ServicesConfig{std::move(config.resourceDirectory), std::move(config.writableDirectory),
                                   std::move(config.renderer), std::move(config.audio)});
    // Set before the factory check, so a run without an application also counts as started and the
    // next nativeInit restores the context.
    s.started = true;
    Director::instance().setFrameSize(frame);
    if (!s.factory) {
        log("Host: no application registered; nothing to run");
        return;
    }
    // The factory is called but kept, so a start after shutdown can use it again.
    s.application = s.factory();
    if (s.application) s.application->run();
}

void restoreContext()
{
    // The renderer hears of the new context before the textures are reloaded for it; observers are
    // told last.
    Director::instance().renderer().contextRecreated();
    TextureCache::instance().reloadAllTextures();
    NotificationCenter::instance().postNotification("event_come_to_foreground");
}

void setDeviceFolders(std::string resourceDirectory, std::string writableDirectory)
{
    state().deviceResources = std::move(resourceDirectory);
    state().deviceWritable = std::move(writableDirectory);
}

void nativeInit(int widthPixels, int heightPixels)
{
    HostState& s = state();
    if (s.started) {
        restoreContext();
        return;
    }
    if (s.deviceResources.empty())
        log("Host: no folders were handed over before nativeInit; pictures are looked for in \"Images\"");
    StartConfig config;
    config.frameSize = Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    // Copied rather than moved, so the folders are still there for a nativeInit that follows a
    // shutdown.
    config.resourceDirectory = s.deviceResources.empty() ? "Images" : s.deviceResources;
    config.writableDirectory = s.deviceWritable;
    // Made here, on the renderer's thread with its context current.
    config.renderer = createGles2Renderer();
    if (!config.renderer) log("Host: no GLES2 context is current; frames are not drawn");
    config.audio = std::make_unique<JavaAudio>();
    start(std::move(config));
}

bool hasView() { return state().started; }

void nativeRender(float dtSeconds) { Director::instance().mainLoop(dtSeconds); }

void touchesBegin(const std::vector<Touch>& touches) { Director::instance().handleTouchesBegin(touches); }
void touchesMove(const std::vector<Touch>& touches) { Director::instance().handleTouchesMove(touches); }
void touchesEnd(const std::vector<Touch>& touches) { Director::instance().handleTouchesEnd(touches); }
void touchesCancel(const std::vector<Touch>& touches) { Director::instance().handleTouchesCancel(touches); }
void keyBack() { Director::instance().handleKey(DeviceKey::Back); }
void keyMenu() { Director::instance().handleKey(DeviceKey::Menu); }

void pause()
{
    // The surface, and with it the GL context, may go while the app is away.
    Director::instance().renderer().preserveRenderTargets();
    Director::instance().renderer().releaseUploadContext();
    if (Application* app = Application::instance()) app->applicationDidEnterBackground();
    // Runs after the application's callback, so settings saves requested there are waited for too.
    Services::current().waitForSettingsSaves();
}

void resume()
{
    if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

void shutdown()
{
    // The Director lets go while the application and the services still exist; the application
    // follows, ahead of the services.
    Director::instance().reset();
    state().application.reset();
    state().started = false;
    // The renderer and the sound player go now, while the host's context and device still exist.
    Services::reset();
}

}  // namespace engine::host
