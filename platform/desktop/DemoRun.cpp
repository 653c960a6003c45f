/*
 * Plays the demo in a headless session, frame by frame with a fixed step, printing the game's
 * state at each new screen. If a contact sheet is wanted, each new screen starts a countdown, and
 * the frame at its end goes into the sheet with the caption set when the screen appeared. State
 * goes to standard output, messages to standard error.
 */
#include "DemoRun.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "AutomationRunner.h"
#include "ContactSheet.h"
#include "DemoPlayer.h"
#include "HeadlessSession.h"
#include "StateDump.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

constexpr float captionPixels = 15;
// A screen is photographed once it has opened: the lift's doors have parted, a panel has grown.
constexpr float shotAfterSeconds = 1.4f;

// A caption as a label draws it: white text, its coverage in alpha. The label is never drawn,
// so its texture still holds the pixels.
engine::Image captionPicture(const std::string& text)
{
    float factor = engine::Director::instance().contentScaleFactor();
    // A factor of 2 asks for a size of 7.5, which the scale brings back to 15 pixels; a factor
    // that is not positive counts as 1.
    engine::Ref<engine::Label> label = engine::Label::create(text, "", captionPixels / (factor > 0 ? factor : 1));
    if (!label || !label->texture()) return {};
    return label->texture()->pendingPixels();
}

}  // namespace

int runHeadlessDemo(const HostOptions& options)
{
    // A sheet that cannot be written is found out before the play, not at its end.
    if (!options.demoSheet.empty()) {
        // Opening for writing creates the file or empties an old one, which is why it is removed
        // below when no screen was captured.
        FILE* probe = std::fopen(options.demoSheet.c_str(), "wb");
        if (!probe) {
            std::fprintf(stderr, "medirush: cannot write contact sheet \"%s\": %s\n", options.demoSheet.c_str(),
                         std::strerror(errno));
            return 2;
        }
        std::fclose(probe);
    }
    HeadlessSession session;
    std::string error;
    if (!session.start(options, error)) {
        std::fprintf(stderr, "medirush: %s\n", error.c_str());
        return 1;
    }

    ContactSheet sheet;
    std::string caption;
    // Seconds until the pending shot; below zero, none is pending.
    float shotIn = -1;
    auto takeShot = [&] {
        shotIn = -1;
        engine::Image frame;
        if (session.readFrame(frame, error)) sheet.add(frame, captionPicture(caption));
    };
    DemoPlayer player([&](const std::string& scene) {
        std::cout << statedump::dump() << '\n';
        if (options.demoSheet.empty()) return;
        // The last screen's shot is still due, and has to be taken before its caption is replaced.
        if (shotIn >= 0) takeShot();
        char text[160];
        // Left-out frames count too, so the numbering goes on past the sheet's limit.
        std::snprintf(text, sizeof text, "%zu   %.1f s   %s", sheet.size() + sheet.leftOut() + 1,
                      engine::Director::instance().totalTime(), scene.c_str());
        caption = text;
        shotIn = shotAfterSeconds;
    });
    const float dt = AutomationRunner::frameSeconds;
    const auto frames = static_cast<long long>(std::llround(options.demoSeconds / dt));
    engine::Director& director = engine::Director::instance();
    int status = 0;
    for (long long i = 0; i < frames; ++i) {
        // A screen left sooner is shown as it was last drawn, before its way out.
        engine::Scene* running = director.runningScene();
        if (shotIn >= 0 && running && running->isTransition()) takeShot();
        player.beforeFrame(dt);
        engine::host::nativeRender(dt);
        session.frameEnd();
        if (director.hasEnded()) {
            status = director.exitStatus();
            break;
        }
        // Counts down only while a shot is pending; the shot itself comes after this frame's
        // render.
        if (shotIn >= 0 && (shotIn -= dt) <= 0) takeShot();
    }
    // The run may end before the countdown does, so a shot still due is taken now.
    if (shotIn >= 0) takeShot();
    std::cout.flush();
    const DemoPlan::Tally& tally = player.plan().tally();
    std::fprintf(stderr, "medirush: demo played %.0f s: %d treatments, %d won, %d lost, %d games over\n",
                 options.demoSeconds, tally.treatments, tally.wins, tally.losses, tally.gameOvers);
    if (!options.demoSheet.empty() && sheet.size() == 0) {
        std::remove(options.demoSheet.c_str());
        std::fprintf(stderr, "medirush: no screen was shown, so no contact sheet was written\n");
    } else if (!options.demoSheet.empty()) {
        if (!HeadlessSession::writePng(sheet.compose(), options.demoSheet, "contact sheet", error,
                                       engine::Image::PngChannels::rgb)) {
            std::fprintf(stderr, "medirush: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr, "medirush: contact sheet \"%s\": %zu screens", options.demoSheet.c_str(), sheet.size());
        if (sheet.leftOut() > 0) std::fprintf(stderr, " (the first ones; %zu later ones left out)", sheet.leftOut());
        std::fputc('\n', stderr);
    }
    // Zero unless the game ended itself, when it is the director's exit status.
    return status;
}
