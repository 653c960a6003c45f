/*
 * Plays a parsed script into the engine's host entry points, one command at a time. Only Advance
 * renders frames; touches, keys and dumps act between them. Dumps go to out_ and failure messages
 * to err_. A command that returns false ends the run, having first left the exit status in
 * status_.
 */
#include "AutomationRunner.h"

#include <cmath>

#include "StateDump.h"
#include "crosspromo/CrossPromoEntry.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Scene.h"

namespace {

// The topmost visible node drawn from `image`, searching in reverse drawing order.
engine::Node* findTopmost(engine::Node* node, const std::string& image)
{
    // Lets the caller pass a scene or notification node without checking it for null.
    if (!node) return nullptr;
    std::vector<engine::Node*> order = node->subtreeInDrawOrder(true);
    // Later nodes are drawn over earlier ones, so the first match from the back is the one seen on
    // top.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->imagePath() == image) return *it;
    return nullptr;
}

}  // namespace

AutomationRunner::AutomationRunner(std::ostream& out, std::ostream& err, ScreenshotWriter screenshot)
    : out_(out), err_(err), screenshot_(std::move(screenshot))
{
}

bool AutomationRunner::frame()
{
    engine::host::nativeRender(frameSeconds);
    // Runs before the end check, so the frame in which the game ends still gets its frame-end
    // call.
    if (frameEnd_) frameEnd_();
    engine::Director& director = engine::Director::instance();
    if (director.hasEnded()) {
        status_ = director.exitStatus();
        return false;
    }
    return true;
}

// Phase 0 is down, 1 is move and any other value is up. The touch id is fixed at 0, so a script
// drives a single finger.
void AutomationRunner::touch(int phase, float x, float y)
{
    engine::Touch t;
    t.id = 0;
    t.location = {x, y};
    std::vector<engine::Touch> set{t};
    if (phase == 0) {
        engine::host::touchesBegin(set);
        touchDown_ = true;
    } else if (phase == 1) {
        engine::host::touchesMove(set);
    } else {
        engine::host::touchesEnd(set);
        touchDown_ = false;
    }
}

bool AutomationRunner::runCommand(const ScriptCommand& c)
{
    engine::Director& director = engine::Director::instance();
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
    case Kind::Advance: {
        // Rounded to whole frames at 60 a second: 0.5 s gives 30 frames, 0.01 s gives 0.6 and so
        // one, and 0.008 s gives 0.48 and so none.
        auto frames = static_cast<long long>(std::llround(c.seconds / frameSeconds));
        for (long long i = 0; i < frames; ++i)
            if (!frame()) return false;
        return true;
    }
    case Kind::Tap:
        touch(0, c.x, c.y);
        touch(2, c.x, c.y);
        break;
    case Kind::TouchDown: touch(0, c.x, c.y); break;
    case Kind::TouchMove: touch(1, c.x, c.y); break;
    case Kind::TouchUp: touch(2, c.x, c.y); break;
    case Kind::TapImage: {
        engine::Node* hit = findTopmost(director.runningScene(), c.argument);
        // The notification node is searched second, so a match in the running scene wins.
        if (!hit) hit = findTopmost(director.notificationNode(), c.argument);
        if (!hit) {
            err_ << "medirush: script line " << c.line << ": no visible picture \"" << c.argument << "\" to tap\n";
            status_ = 2;
            return false;
        }
        // Kept as a copy: handling the touch-down may move or remove the node, and the release
        // must land on the same point.
        engine::Rect box = hit->worldBoundingBox();
        touch(0, box.midX(), box.midY());
        touch(2, box.midX(), box.midY());
        break;
    }
    case Kind::KeyBack: engine::host::keyBack(); break;
    case Kind::KeyMenu: engine::host::keyMenu(); break;
    case Kind::Background: engine::host::pause(); break;
    case Kind::Foreground: engine::host::resume(); break;
    case Kind::Dump: out_ << statedump::dump() << '\n'; break;
    case Kind::DumpTree: out_ << statedump::dumpTree() << '\n'; break;
    case Kind::Screenshot: {
        std::string error;
        // A missing writer and a failed write share the report below; a successful write leaves
        // the switch at the `break`.
        if (!screenshot_) {
            error = "screenshot needs --render";
        } else if (screenshot_(c.argument, error)) {
            break;
        }
        err_ << "medirush: script line " << c.line << ": " << error << '\n';
        status_ = 2;
        return false;
    }
    case Kind::OpenScene: {
        // The one way in to the cross-promotion views: no screen of the game opens them.
        std::string error;
        if (CrossPromoEntry::open(c.argument, error)) break;
        err_ << "medirush: script line " << c.line << ": " << error << '\n';
        status_ = 2;
        return false;
    }
    }
    // Flushed after the command so that a process reading the output sees a dump before the next
    // command runs.
    out_.flush();
    if (director.hasEnded()) {
        status_ = director.exitStatus();
        return false;
    }
    return true;
}

int AutomationRunner::run(const std::vector<ScriptCommand>& commands)
{
    // Cleared so that a second run does not start with the previous run's status.
    status_ = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (runCommand(commands[i])) continue;
        // The game ending on a line with lines still to come is worth a word: the rest never ran.
        if (engine::Director::instance().hasEnded() && i + 1 < commands.size())
            err_ << "medirush: script line " << commands[i].line << ": the game ended with status " << status_
                 << "; the lines after it (from line " << commands[i + 1].line << ") were not run\n";
        break;
    }
    out_.flush();
    return status_;
}
