// Frame cost of each screen of the game at a moment of play that a player sees: the game is
// started as the desktop program starts it, the screen is built and brought to that moment, and
// then a stretch of frames is measured, with a finger moving where the screen is played by
// dragging. Prints one line per screen with the draw calls and quads per frame the renderer
// sent (the null renderer by default, GLES2 on an offscreen surface with --render).
//
// Under callgrind (`valgrind --tool=callgrind --collect-atstart=no`) only the measured frames
// are collected and each screen's stretch is dumped as a profile of its own, named after the
// screen (with --dump-frames each frame is, "SCREEN frame I"), so a profile's total divided by
// the frames is the instructions per frame; bench/scenes runs it so and prints the table.
//
//   scenes [--render [--screenshots DIR]] [--dump-frames] [--list] [--frames N] [SCREEN...]
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessSession.h"
#include "HostOptions.h"
#include "ads/TolmoAdServiceX.h"
#include "ads/TolmoHouseAdsX.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "floors/BaseGameScene.h"
#include "floors/EndGameScene.h"
#include "floors/LabScene.h"
#include "floors/PopupLayer.h"
#include "floors/SceneFactory.h"
#include "floors/TutorialScene.h"
#include "minigames/BoneScene.h"
#include "minigames/EyeCheckupScene.h"
#include "minigames/EyeDropScene.h"
#include "minigames/InjectionScene.h"
#include "minigames/PillMazeScene.h"
#include "minigames/PillThrowScene.h"
#include "minigames/TummyCleanScene.h"
#include "state/Bone.h"
#include "state/GameManager.h"
#include "state/PatientState.h"
#include "state/SoundManager.h"

namespace {

constexpr float frameSeconds = 1.0f / 60.0f;

// Drives the started game as the host does: frames of 1/60 s and one finger.
class Driver {
public:
    explicit Driver(HeadlessSession& session) : session_(session) {}

    void frame()
    {
        engine::host::nativeRender(frameSeconds);
        session_.frameEnd();
    }
    void advance(float seconds)
    {
        for (long i = std::lround(seconds / frameSeconds); i > 0; --i) frame();
    }
    // phase 0 down, 1 move, 2 up; at a window point.
    void touch(int phase, engine::Vec2 at)
    {
        engine::Touch t;
        t.location = at;
        std::vector<engine::Touch> set{t};
        if (phase == 0) engine::host::touchesBegin(set);
        if (phase == 1) engine::host::touchesMove(set);
        if (phase == 2) engine::host::touchesEnd(set);
    }
    void tap(engine::Vec2 at)
    {
        touch(0, at);
        touch(2, at);
    }
    void tap(const engine::Node& node) { tap(middle(node)); }
    static engine::Vec2 middle(const engine::Node& node)
    {
        engine::Rect box = node.worldBoundingBox();
        return {box.midX(), box.midY()};
    }

    // Runs `scene` in place of the running one, without a transition, from the next frame.
    void open(const engine::Ref<engine::Scene>& scene)
    {
        engine::Director::instance().replaceScene(scene);
        frame();
    }
    // The game's layer of the running scene, as `Screen`; exits when it is another.
    template <class Screen>
    Screen& screen()
    {
        engine::Scene* scene = engine::Director::instance().runningScene();
        Screen* shown =
            scene && !scene->children().empty() ? dynamic_cast<Screen*>(scene->children().front().get()) : nullptr;
        if (!shown) {
            std::fprintf(stderr, "scenes: the running screen is not the one this case built\n");
            std::exit(1);
        }
        return *shown;
    }

private:
    HeadlessSession& session_;
};

GameManager& game() { return GameManager::sharedGameManager(); }

// Six patients arrive, as the arrival timer brings them, each with a random treatment.
void sixPatientsArrive()
{
    for (int i = 0; i < 6; ++i) game().updatePatients(0);
}

// Patient 0 is in treatment for the treatment of mini-game `number`, as a ward leaves it.
void patientInTreatment(int number)
{
    Patient& patient = *game().patients[0];
    patient.state = PatientState::InTreatment;
    for (const auto& treatment : game().treatments)
        if (BaseGameScene::miniGameNumber(treatment->name) == number) patient.treatment = treatment.get();
}

// A finger put down at `from` at measured frame 0, circling (radius `radius` points, once a
// second) and lifted at the last frame.
std::function<void(Driver&, int, int)> circlingFinger(std::function<engine::Vec2()> from, float radius)
{
    auto start = std::make_shared<engine::Vec2>();
    return [from = std::move(from), radius, start](Driver& player, int frame, int frames) {
        if (frame == 0) {
            *start = from();
            player.touch(0, *start);
            return;
        }
        float angle = 2.0f * 3.14159265f * static_cast<float>(frame) / 60.0f;
        engine::Vec2 at(start->x + radius * std::sin(angle), start->y + radius * (std::cos(angle) - 1.0f));
        player.touch(frame + 1 == frames ? 2 : 1, at);
    };
}

struct Case {
    const char* name;
    // Builds the screen and brings it to the moment measured.
    std::function<void(Driver&)> setUp;
    // Called before each measured frame (frame index, frame count); may be empty.
    std::function<void(Driver&, int, int)> during;
};

std::vector<Case> cases()
{
    std::vector<Case> list;
    // The first start: the main menu with the privacy notice open.
    list.push_back({"main-menu-notice", [](Driver& p) { p.advance(2.0f); }, {}});
    list.push_back({"waiting-room-six",
                    [](Driver& p) {
                        sixPatientsArrive();
                        p.open(makeWaitingRoomScene());
                        p.advance(3.0f);
                    },
                    {}});
    for (int ward = 1; ward <= 2; ++ward) {
        list.push_back({ward == 1 ? "ward-1-full" : "ward-2-full",
                        [ward](Driver& p) {
                            sixPatientsArrive();
                            for (int i = 0; i < 6; ++i)
                                game().patients[i]->state = i < 3 ? PatientState::InWard1 : PatientState::InWard2;
                            p.open(makeFloorScene(ward == 1 ? "Ward 1" : "Ward 2"));
                            p.advance(3.0f);
                        },
                        {}});
    }
    list.push_back({"lab-treatment-flying",
                    [](Driver& p) {
                        p.open(makeFloorScene("Lab"));
                        p.advance(3.0f);
                        auto& lab = p.screen<LabScene>();
                        p.tap(*lab.labMenu->children().front());
                        p.advance(0.3f);
                    },
                    {}});
    list.push_back({"item-picker-open",
                    [](Driver& p) {
                        patientInTreatment(5);
                        p.open(InjectionScene::scene());
                        p.advance(2.5f);
                    },
                    {}});
    list.push_back({"result-sparkles",
                    [](Driver& p) {
                        sixPatientsArrive();
                        game().patients[0]->state = PatientState::Cured;
                        p.open(makeEndGameScene());
                        p.advance(EndGameScene::walkInSeconds + EndGameScene::badgeSeconds + 0.2f);
                    },
                    {}});
    list.push_back({"tutorial",
                    [](Driver& p) {
                        p.open(TutorialScene::scene());
                        p.advance(2.0f);
                    },
                    {}});
    list.push_back({"pill-maze",
                    [](Driver& p) {
                        patientInTreatment(1);
                        p.open(PillMazeScene::scene());
                        p.advance(1.5f);
                    },
                    circlingFinger(
                        [] {
                            auto* s = dynamic_cast<PillMazeScene*>(
                                engine::Director::instance().runningScene()->children().front().get());
                            return Driver::middle(*s->pill);
                        },
                        40.0f)});
    list.push_back({"pill-throw",
                    [](Driver& p) {
                        patientInTreatment(2);
                        p.open(PillThrowScene::scene());
                        p.advance(2.0f);
                    },
                    // a throw every half second: the pill picked up and flicked upwards
                    [from = std::make_shared<engine::Vec2>()](Driver& p, int frame, int) {
                        auto& s = p.screen<PillThrowScene>();
                        int step = frame % 30;
                        if (step == 0 && s.pill) {
                            *from = Driver::middle(*s.pill);
                            p.touch(0, *from);
                        } else if (step >= 1 && step <= 6) {
                            p.touch(1, *from + engine::Vec2(0, 40.0f * static_cast<float>(step)));
                        } else if (step == 7) {
                            p.touch(2, *from + engine::Vec2(0, 280.0f));
                        }
                    }});
    list.push_back({"tummy-clean",
                    [](Driver& p) {
                        patientInTreatment(3);
                        p.open(TummyCleanScene::scene());
                        p.advance(2.0f);
                    },
                    circlingFinger(
                        [] {
                            auto* s = dynamic_cast<TummyCleanScene*>(
                                engine::Director::instance().runningScene()->children().front().get());
                            return Driver::middle(*s->crosshair);
                        },
                        120.0f)});
    list.push_back({"eye-checkup",
                    [](Driver& p) {
                        patientInTreatment(4);
                        p.open(EyeCheckupScene::scene());
                        p.advance(2.0f);
                    },
                    {}});
    list.push_back({"eye-drops",
                    [](Driver& p) {
                        patientInTreatment(4);
                        p.open(EyeDropScene::scene());
                        p.advance(2.5f);
                        auto& s = p.screen<EyeDropScene>();
                        if (s.popup && !s.popup->gridButtons.empty()) p.tap(*s.popup->gridButtons.front());
                        p.advance(2.0f);
                    },
                    circlingFinger(
                        [] {
                            auto* s = dynamic_cast<EyeDropScene*>(
                                engine::Director::instance().runningScene()->children().front().get());
                            return s->dropper ? Driver::middle(*s->dropper) : engine::Vec2(640, 384);
                        },
                        150.0f)});
    list.push_back({"injection",
                    [](Driver& p) {
                        patientInTreatment(5);
                        p.open(InjectionScene::scene());
                        p.advance(2.5f);
                        auto& s = p.screen<InjectionScene>();
                        if (s.popup && !s.popup->gridButtons.empty()) p.tap(*s.popup->gridButtons.front());
                        p.advance(2.0f);
                        if (s.syringe) p.tap(*s.syringe);
                        p.advance(0.5f);
                    },
                    {}});
    list.push_back(
        {"bone-fixing",
         [](Driver& p) {
             patientInTreatment(6);
             p.open(BoneScene::scene());
             p.advance(2.5f);
         },
         circlingFinger(
             [] {
                 auto* s =
                     dynamic_cast<BoneScene*>(engine::Director::instance().runningScene()->children().front().get());
                 return s->bones.empty() ? engine::Vec2(640, 384) : Driver::middle(*s->bones.front()->sprite);
             },
             60.0f)});
    return list;
}

}  // namespace

int main(int argc, char** argv)
{
    bool render = false, listOnly = false, dumpFrames = false;
    int frames = 120;
    std::vector<std::string> only;
    std::string screenshots;  // with --render: a folder for the last measured frame of each case
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--render") == 0)
            render = true;
        else if (std::strcmp(argv[i], "--list") == 0)
            listOnly = true;
        else if (std::strcmp(argv[i], "--dump-frames") == 0)
            dumpFrames = true;
        else if (std::strcmp(argv[i], "--screenshots") == 0 && i + 1 < argc)
            screenshots = argv[++i];
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else
            only.emplace_back(argv[i]);
    }
    std::vector<Case> all = cases();
    if (listOnly) {
        for (const Case& c : all) std::printf("%s\n", c.name);
        return 0;
    }
    engine::setLogToStderr(false);
    int status = 0;
    for (const Case& c : all) {
        if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end()) continue;
        HostOptions options;
        options.render = render;
        options.resourceDir = MEDIRUSH_RESOURCE_DIR;
        // Every case starts the game anew, as a new launch would, on a fresh install in a
        // temporary folder of its own.
        GameManager::resetForTests();
        SoundManager::resetForTests();
        TolmoHouseAdsX::resetForTests();
        TolmoAdServiceX::resetForTests();
        HeadlessSession session;
        if (std::string error; !session.start(options, error)) {
            std::fprintf(stderr, "scenes: %s\n", error.c_str());
            return 1;
        }
        Driver player(session);
        player.frame();
        c.setUp(player);

        engine::Renderer& drawing = engine::Director::instance().renderer();
        long drawCalls = 0, quads = 0;
        int mostDrawCalls = 0;
        for (int i = 0; i < frames; ++i) {
            CALLGRIND_TOGGLE_COLLECT;
            if (c.during) c.during(player, i, frames);
            player.frame();
            CALLGRIND_TOGGLE_COLLECT;
            if (dumpFrames) {
                // Named, not a temporary: the request's macro copies the pointer in a statement of its own.
                const std::string label = std::string(c.name) + " frame " + std::to_string(i);
                CALLGRIND_DUMP_STATS_AT(label.c_str());
            }
            drawCalls += drawing.drawCallsLastFrame();
            mostDrawCalls = std::max(mostDrawCalls, drawing.drawCallsLastFrame());
            quads += static_cast<long>(drawing.quadsThisFrame());
        }
        if (!dumpFrames) CALLGRIND_DUMP_STATS_AT(c.name);
        if (!screenshots.empty()) {
            engine::Image shot;
            std::string file = screenshots + "/" + c.name + ".png";
            if (!drawing.readPixels(shot) || !shot.savePng(file))
                std::fprintf(stderr, "scenes: cannot write \"%s\" (needs --render)\n", file.c_str());
        }
        std::printf("scene=%s frames=%d renderer=%s draw_calls=%.2f draw_calls_max=%d quads=%.1f\n", c.name, frames,
                    render ? "gles2" : "null", static_cast<double>(drawCalls) / frames, mostDrawCalls,
                    static_cast<double>(quads) / frames);
        std::fflush(stdout);
    }
    return status;
}
