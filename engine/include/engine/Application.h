#pragma once

namespace engine {

/// The game's application: the engine calls these as the app starts and moves between
/// foreground and background. One instance a process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The instance, or null before one exists (not owning).
    static Application* instance();

    /// Called once when the application starts running; returns false to abort.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app left the foreground.
    virtual void applicationDidEnterBackground() = 0;
    /// The app returns to the foreground.
    virtual void applicationWillEnterForeground() = 0;

    /// Runs the application: calls applicationDidFinishLaunching. Returns its result.
    bool run();
    /// Seconds per frame that the game asks for.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }

private:
    double animationInterval_ = 1.0 / 60.0;
};

}  // namespace engine
