#include "engine/Host.h"

#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine::host {

namespace {
struct HostState {
    std::function<std::unique_ptr<Application>()> factory;
    std::unique_ptr<Application> application;
    bool hasView = false;
};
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

void nativeInit(int widthPixels, int heightPixels)
{
    HostState& s = state();
    Director& director = Director::instance();
    if (s.hasView) {
        director.renderer().contextRecreated();
        TextureCache::instance().reloadAllTextures();
        NotificationCenter::instance().postNotification("event_come_to_foreground");
        return;
    }
    s.hasView = true;
    director.setFrameSize(Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    if (!s.factory) {
        log("Host: no application registered; nothing to run");
        return;
    }
    s.application = s.factory();
    if (s.application) s.application->run();
}

bool hasView() { return state().hasView; }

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
    if (Application* app = Application::instance()) app->applicationDidEnterBackground();
}

void resume()
{
    if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

void shutdown()
{
    Director::instance().reset();
    state().application.reset();
    state().hasView = false;
}

}  // namespace engine::host
