#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AutomationScript.h"

/// Runs an automation script against the running game through the same touch, key and
/// lifecycle paths as a real device.
class AutomationRunner {
public:
    /// `screenshot` writes the current frame to a file, or is empty when nothing is drawn.
    using ScreenshotWriter = std::function<bool(const std::string& file, std::string& error)>;

    AutomationRunner(std::ostream& out, std::ostream& err, ScreenshotWriter screenshot);

    /// Runs every command in order. Returns the exit status: 0 at the end of the script, 2 on
    /// a failing command, the application's own status when it ends itself.
    int run(const std::vector<ScriptCommand>& commands);
    /// Called after every frame is drawn, as a window's swap would be.
    void setFrameEnd(std::function<void()> frameEnd) { frameEnd_ = std::move(frameEnd); }

    static constexpr float frameSeconds = 1.0f / 60.0f;

private:
    bool frame();
    bool runCommand(const ScriptCommand& c);
    void touch(int phase, float x, float y);

    std::ostream& out_;
    std::ostream& err_;
    ScreenshotWriter screenshot_;
    std::function<void()> frameEnd_;
    bool touchDown_ = false;
    int status_ = 0;
};
