// The main thread's own processor time per frame over a lift ride Waiting Room -> Ward 1 -> Lab,
// drawn with the GLES2 renderer on an offscreen surface, as `medirush --headless --render` runs
// it. Run it with GALLIUM_NOOP=1 to leave only the processor's share of each frame. The time of
// a frame is read with CLOCK_THREAD_CPUTIME_ID at the end of each frame, so a worker thread's
// decoding does not count and a busy machine disturbs the figures little; frames are paced at
// 60 a second, as a display calls them, and each frame's wall-clock time is kept too, so that a
// frame that waits for the worker shows. Prints the median,
// the 99th percentile and the longest frame of the ride, the longest over the median, and the
// five longest frames with their game time, with the pictures decoded, the particle files
// parsed and the texts drawn on the main thread when they were needed (none is the aim: the
// screens preload them) and the count of frames over 4 x the median. Exits 1 when the ride's
// longest frame is over 4 x the median.
// With --demo SECONDS the game plays itself instead (as `medirush --demo` does, the same seed
// each round) for SECONDS of game time from its arrival in the waiting room: floors, lab,
// treatment intros, mini-games and result screens; each of the longest frames names its screen.
// A whole demo has no 4 x target: a screen (a mini-game, the result screen) is built in the
// frame that shows it, which may take a few median frames, so the figures are printed and the verdict
// is told, but it does not fail the run. --seed N plays another demo (default 1).
// With more than one round it then also prints the figures of each frame's fastest time over
// the rounds (every round plays the same frames: a fixed step and the same seed), which leaves
// out what the machine did to one round's frame (another process on its core, a page fault of
// the system's): the frame's own cost.
// --list prints every frame over 4 x the median, in order, with its number, game time, screen,
// what it decoded, parsed and drew, and the main thread's minor page faults in it.
// --profile I,J,... has callgrind (`valgrind --tool=callgrind --collect-atstart=no`) collect and
// dump those frames alone, numbered as --list numbers them; the demo's frames are the same
// frames under valgrind, as the game advances by a fixed step.
// --frames FILE writes every frame (the fastest of the rounds, or the one round's), one a line:
// number, processor ms, wall ms, decoded, parsed, texts drawn, page faults, screen.
//   bench/scene_change [--resources DIR] [--rounds R] [--settle] [--list] [--profile I,J]
//                      [--demo SECONDS] [--seed N] [--frames FILE]
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AutomationRunner.h"
#include "AutomationScript.h"
#include "DemoPlayer.h"
#include "HeadlessSession.h"
#include "engine/Director.h"
#include "engine/Host.h"
#include "engine/Label.h"
#include "engine/ParticleFileCache.h"
#include "engine/TextureCache.h"

namespace {

// From the first launch into the waiting room: the notice accepted, Play, the tutorial skipped.
constexpr const char* intoTheWaitingRoom = "advance 3.5\n"
                                           "tap-image TolmoParentalControls/ppx_accept.png\n"
                                           "advance 2\n"
                                           "tap-image 0_MainMenu/play.png\n"
                                           "advance 1\n"
                                           "tap-image Tutorial/skip.png\n"
                                           "advance 3\n";

// Up one floor to Ward 1 (1 s doors, 1 s counting, 1.5 s arriving), then on up to the Lab
// (1 s doors, 2 s counting, 1.5 s arriving), with a second on each floor.
constexpr const char* theRide = "tap 300 600\n"
                                "advance 1\n"
                                "tap-image Common/floor_2_popup.png\n"
                                "advance 4.5\n"
                                "tap 300 600\n"
                                "advance 1\n"
                                "tap-image Common/floor_4_popup.png\n"
                                "advance 5.5\n";

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Pages the main thread touched for the first time so far (minor faults): the kernel's share
// of a frame that takes memory it never had, which the instruction counts do not show.
long threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

std::vector<ScriptCommand> parse(const char* text)
{
    std::string error;
    auto commands = parseScript(text, error);
    if (!commands) {
        std::fprintf(stderr, "scene_change: %s\n", error.c_str());
        std::exit(2);
    }
    return *commands;
}

struct Frame {
    double ms;
    double wallMs;  // the frame's own wall-clock time, without the wait for the next tick
    int index;
    std::size_t loads;   // pictures decoded on the main thread in the frame
    std::size_t parses;  // particle files parsed in the frame that bursts them
    std::size_t texts;   // texts drawn by labels in the frame that shows them
    long faults;         // minor page faults of the main thread in the frame
    std::string scene;   // the screen shown (demo runs only)
};

// One ride from a fresh start; the frames of the ride alone, in order.
// With `settle` every frame waits for the worker to finish its decodes (for profiling under
// valgrind, whose threads take turns, so that the profile shows what a fast worker leaves).
std::vector<Frame> rideOnce(const HostOptions& options, bool settle, float demoSeconds, const std::set<int>& profile)
{
    HostOptions rendered = options;
    rendered.render = true;
    HeadlessSession session;
    if (std::string error; !session.start(rendered, error)) {
        std::fprintf(stderr, "scene_change: %s\n", error.c_str());
        std::exit(1);
    }
    // As a device runs: frames never wait for the worker (an automation run's frames do).
    engine::TextureCache::instance().setWaitForPreloadsEachFrame(false);

    std::ostringstream out, err;
    AutomationRunner runner(out, err, {});
    bool recording = false;
    double last = 0;
    std::size_t lastLoads = 0, lastParses = 0, lastTexts = engine::Label::textsDrawnOnUse();
    long lastFaults = 0;
    std::vector<Frame> frames;
    std::string scene;
    using Clock = std::chrono::steady_clock;
    Clock::time_point tick = Clock::now();
    bool collecting = false;
    // Collects the frame about to start when it is one of those asked for.
    auto startProfiling = [&] {
        if (recording && profile.count(static_cast<int>(frames.size()))) {
            CALLGRIND_TOGGLE_COLLECT;
            collecting = true;
        }
    };
    auto frameEnd = [&] {
        session.frameEnd();
        if (collecting) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT(("frame-" + std::to_string(frames.size())).c_str());
            collecting = false;
        }
        if (settle) engine::TextureCache::instance().finishPreloads();
        double now = threadSeconds();
        double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - tick).count();
        std::size_t loads = engine::TextureCache::instance().loadsOnCallingThread();
        std::size_t parses = engine::ParticleFileCache::instance().parsesOnUse();
        std::size_t texts = engine::Label::textsDrawnOnUse();
        long faults = threadPageFaults();
        if (recording)
            frames.push_back({(now - last) * 1000.0, wallMs, static_cast<int>(frames.size()), loads - lastLoads,
                              parses - lastParses, texts - lastTexts, faults - lastFaults, scene});
        lastLoads = loads;
        lastParses = parses;
        lastTexts = texts;
        // Frames come at 60 a second, as a display's refresh calls them, so the worker has the
        // real time of a ride.
        tick += std::chrono::microseconds(16667);
        if (Clock::now() < tick)
            std::this_thread::sleep_until(tick);
        else
            tick = Clock::now();
        // The next frame starts here: this bookkeeping and the wait are none of its work.
        last = threadSeconds();
        lastFaults = threadPageFaults();
        startProfiling();
    };
    // Room for every frame from the start: growing the list mid-run cost a millisecond or two of
    // the frame that outgrew it (at 4096 and 8192 frames), which is no work of the game's.
    frames.reserve(demoSeconds > 0 ? static_cast<std::size_t>(demoSeconds * 60) + 60 : 4096);
    runner.setFrameEnd(frameEnd);
    if (demoSeconds > 0) {
        // The demo finds its own way in; the frames count from the waiting room on.
        DemoPlayer player([&](const std::string& shown) {
            scene = shown;
            if (!recording && shown == "WaitingRoomScene") {
                recording = true;
                last = threadSeconds();
            }
        });
        const float dt = AutomationRunner::frameSeconds;
        engine::Director& director = engine::Director::instance();
        // The notice and the main menu take the demo a few seconds; a demo that is not in the
        // waiting room after two minutes of game time never gets there.
        const float reachWaitingRoomWithin = 120;
        float played = 0, beforeWaitingRoom = 0;
        while (played < demoSeconds && !director.hasEnded() && beforeWaitingRoom < reachWaitingRoomWithin) {
            player.beforeFrame(dt);
            engine::host::nativeRender(dt);
            (recording ? played : beforeWaitingRoom) += dt;
            frameEnd();
        }
        if (frames.empty()) {
            std::fprintf(stderr, "scene_change: the demo never reached the waiting room\n");
            std::exit(1);
        }
        return frames;
    }
    if (runner.run(parse(intoTheWaitingRoom)) != 0) {
        std::fprintf(stderr, "scene_change: the way into the waiting room failed: %s\n", err.str().c_str());
        std::exit(1);
    }
    // Read before the first frame starts: reading the script is none of that frame's work.
    const std::vector<ScriptCommand> ride = parse(theRide);
    recording = true;
    last = threadSeconds();
    tick = Clock::now();
    startProfiling();
    if (runner.run(ride) != 0) {
        std::fprintf(stderr, "scene_change: the ride failed: %s\n", err.str().c_str());
        std::exit(1);
    }
    return frames;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// Prints one ride's figures; true when its longest frame is within 4 x its median.
bool reportRide(const std::string& label, std::vector<Frame> frames, bool listLong)
{
    std::vector<double> ms;
    for (const Frame& f : frames) ms.push_back(f.ms);
    double median = percentile(ms, 0.5);
    double p99 = percentile(ms, 0.99);
    double longest = *std::max_element(ms.begin(), ms.end());
    double longestWall = std::max_element(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) {
                             return a.wallMs < b.wallMs;
                         })->wallMs;
    std::size_t decoded = 0, parsed = 0, drawn = 0, over = 0;
    for (const Frame& f : frames) {
        decoded += f.loads;
        parsed += f.parses;
        drawn += f.texts;
        if (f.ms > 4 * median) ++over;
    }
    std::printf("scene_change %s frames=%zu median_ms=%.3f p99_ms=%.3f max_ms=%.3f max_over_median=%.1f "
                "max_wall_ms=%.3f decoded_on_main=%zu parsed_at_use=%zu texts_drawn_at_use=%zu frames_over_4x=%zu\n",
                label.c_str(), frames.size(), median, p99, longest, longest / median, longestWall, decoded, parsed,
                drawn, over);
    if (listLong) {
        for (const Frame& f : frames)
            if (f.ms > 4 * median)
                std::printf(
                    "  over 4x: frame %d, %.3f ms at %.2f s (%zu decoded, %zu parsed, %zu texts drawn, %ld page "
                    "faults) %s\n",
                    f.index, f.ms, (f.index + 1) / 60.0, f.loads, f.parses, f.texts, f.faults, f.scene.c_str());
    }
    std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
    std::printf("  longest:");
    for (std::size_t i = 0; i < 5 && i < frames.size(); ++i)
        std::printf(" %.3f ms (ride %.2f s, %zu decoded, %zu parsed, %zu texts%s%s)", frames[i].ms,
                    (frames[i].index + 1) / 60.0, frames[i].loads, frames[i].parses, frames[i].texts,
                    frames[i].scene.empty() ? "" : ", ", frames[i].scene.c_str());
    std::printf("\n");
    std::fflush(stdout);
    return longest <= 4 * median;
}

// A round's frames, one a line, for the parent process to read.
bool writeFrames(const std::filesystem::path& file, const std::vector<Frame>& frames)
{
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    for (const Frame& f : frames)
        std::fprintf(out, "%d %.6f %.6f %zu %zu %zu %ld %s\n", f.index, f.ms, f.wallMs, f.loads, f.parses, f.texts,
                     f.faults, f.scene.empty() ? "-" : f.scene.c_str());
    return std::fclose(out) == 0;
}

std::vector<Frame> readFrames(const std::filesystem::path& file)
{
    std::vector<Frame> frames;
    std::ifstream in(file);
    Frame f{};
    while (in >> f.index >> f.ms >> f.wallMs >> f.loads >> f.parses >> f.texts >> f.faults >> f.scene) {
        if (f.scene == "-") f.scene.clear();
        frames.push_back(f);
    }
    return frames;
}

// Each frame's fastest time over the rounds; empty when the rounds did not play the same frames.
std::vector<Frame> fastestOfRounds(const std::vector<std::vector<Frame>>& rounds)
{
    std::vector<Frame> fastest = rounds.front();
    for (const std::vector<Frame>& round : rounds) {
        if (round.size() != fastest.size()) return {};
        for (std::size_t i = 0; i < round.size(); ++i) {
            if (round[i].scene != fastest[i].scene) return {};
            fastest[i].ms = std::min(fastest[i].ms, round[i].ms);
            fastest[i].wallMs = std::min(fastest[i].wallMs, round[i].wallMs);
            fastest[i].loads = std::max(fastest[i].loads, round[i].loads);
            fastest[i].parses = std::max(fastest[i].parses, round[i].parses);
            fastest[i].texts = std::max(fastest[i].texts, round[i].texts);
            fastest[i].faults = std::min(fastest[i].faults, round[i].faults);
        }
    }
    return fastest;
}

}  // namespace

int main(int argc, char** argv)
{
    // Mesa 22.3's no-op driver crashes in glBufferSubData under its threaded context; without
    // that thread the driver's share of a frame is on the main thread's clock, where it belongs.
    if (std::getenv("GALLIUM_NOOP") && !std::getenv("GALLIUM_THREAD")) setenv("GALLIUM_THREAD", "0", 1);
    HostOptions options;
    options.headless = true;
    options.render = true;
    int rounds = 3;
    bool settle = false, listLong = false;
    float demoSeconds = 0;
    std::set<int> profile;
    std::string framesOut;  // every frame of the last round (or the fastest of the rounds), one a line
    // Flags stand alone and options take the next word, in any order.
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(word, "--settle") == 0) {
            settle = true;
            continue;
        }
        if (std::strcmp(word, "--list") == 0) {
            listLong = true;
            continue;
        }
        if (!value) {
            std::fprintf(stderr, "scene_change: \"%s\" is an unknown option or has no value\n", word);
            return 2;
        }
        if (std::strcmp(word, "--profile") == 0) {
            std::istringstream list(value);
            for (std::string frame; std::getline(list, frame, ',');) profile.insert(std::atoi(frame.c_str()));
        } else if (std::strcmp(word, "--resources") == 0) {
            options.resourceDir = value;
        } else if (std::strcmp(word, "--frames") == 0) {
            framesOut = value;
        } else if (std::strcmp(word, "--rounds") == 0) {
            rounds = std::max(1, std::atoi(value));
        } else if (std::strcmp(word, "--demo") == 0) {
            demoSeconds = std::max(0.0f, std::strtof(value, nullptr));
        } else if (std::strcmp(word, "--seed") == 0) {
            options.seed = std::strtoull(value, nullptr, 10);
            options.seedGiven = true;
        } else {
            std::fprintf(stderr, "scene_change: unknown option \"%s\"\n", word);
            return 2;
        }
        ++i;
    }
    if (demoSeconds > 0 && !options.seedGiven) {
        // The same play in every round.
        options.seed = 1;
        options.seedGiven = true;
    }
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe");
    if (options.resourceDir.empty()) options.resourceDir = (program.parent_path().parent_path() / "Images").string();
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("medirush-scene-change-" + std::to_string(getpid()));

    // Named by this process, before the rounds' own processes are made.
    const std::string framesPrefix = data.string() + "-round-";
    auto framesFile = [&](int round) { return std::filesystem::path(framesPrefix + std::to_string(round) + ".txt"); };
    // A round's process ends 0 within 4 x the median, 3 over it, anything else on a failure.
    constexpr int over = 3;
    bool within = true, failed = false, unwritten = false;
    for (int round = 0; round < rounds; ++round) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        options.dataDir = data.string();
        // Each ride in a process of its own: the game's singletons live as long as their process,
        // and a second launch in one process would be no first launch.
        std::fflush(stdout);
        pid_t child = fork();
        if (child < 0) {
            std::perror("scene_change: fork");
            return 1;
        }
        if (child == 0) {
            std::vector<Frame> frames = rideOnce(options, settle, demoSeconds, profile);
            if (!writeFrames(framesFile(round), frames)) _exit(1);
            _exit(reportRide("round=" + std::to_string(round), std::move(frames), listLong) ? 0 : over);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == over)
            within = false;
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            failed = true;
    }
    std::filesystem::remove_all(data);
    std::vector<std::vector<Frame>> played;
    for (int round = 0; round < rounds; ++round) {
        played.push_back(readFrames(framesFile(round)));
        std::filesystem::remove(framesFile(round));
    }
    if (!failed && rounds > 1) {
        std::vector<Frame> fastest = fastestOfRounds(played);
        if (fastest.empty())
            std::printf("scene_change: the rounds played different frames; no fastest-of-rounds figures\n");
        else {
            if (!framesOut.empty() && !writeFrames(framesOut, fastest)) unwritten = true;
            reportRide("fastest_of_" + std::to_string(rounds) + "_rounds", std::move(fastest), listLong);
        }
    } else if (!failed && !framesOut.empty() && !writeFrames(framesOut, played.back())) {
        unwritten = true;
    }
    if (unwritten) {
        std::fprintf(stderr, "scene_change: cannot write the frames to \"%s\"\n", framesOut.c_str());
        return 1;
    }
    if (failed) {
        std::printf("scene_change: a round failed\n");
        return 1;
    }
    std::printf("scene_change: longest frame %s 4 x the median%s\n", within ? "within" : "over",
                demoSeconds > 0 ? " (a whole demo: no target, see the figures)" : "");
    return within || demoSeconds > 0 ? 0 : 1;
}
