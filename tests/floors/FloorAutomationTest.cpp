#include "MachineRequirement.h"
#include "RenderHarness.h"
#include "engine/Image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The way from the main menu into the waiting room, as a player goes it.
constexpr const char* intoTheWaitingRoom = "advance 0.5\n"
                                           "tap-image 0_MainMenu/play.png\n"
                                           "advance 1\n"
                                           "tap-image Tutorial/skip.png\n"
                                           "advance 2.5\n";

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string errors;  // what it wrote to standard error
    fs::path dir;        // the run's folder; "{dir}" in a script names it
};

// The whole program, headless, on a folder of its own that the caller removes.
ProgramRun runProgram(std::string script, const std::string& options)
{
    ProgramRun run;
    std::string pattern = (fs::temp_directory_path() / "medirush-floors-XXXXXX").string();
    run.dir = mkdtemp(pattern.data());
    for (std::size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, run.dir.string());
    std::ofstream(run.dir / "script.txt") << script;
    // The GL driver keeps a few allocations past the end of its context; under the address
    // sanitizer that would count as the program's leak.
    std::string environment = options.find("--render") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
    std::string command = environment + std::string(MEDIRUSH_BINARY_DIR) + "/medirush --headless --seed 3 " + options +
                          " --script " + (run.dir / "script.txt").string() + " --data-dir " +
                          (run.dir / "data").string() + " 2>" + (run.dir / "errors.txt").string();
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
        int raw = ::pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::ifstream errors(run.dir / "errors.txt");
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return run;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FloorAutomationTest, APlayerRidesTheLiftFromTheWaitingRoomToTheLabAndDown)
{
    // In a 1280 × 768 window the 1366-point-wide floors stand 43 points left of the window's
    // edge; (300, 600) lies inside every floor's lift call area.
    ProgramRun run = runProgram(std::string(intoTheWaitingRoom) + "dump\n"
                                                                  "tap 300 600\n"
                                                                  "advance 1\n"
                                                                  "tap-image Common/floor_4_popup.png\n"
                                                                  "advance 3.9\n"
                                                                  "dump\n"
                                                                  "advance 0.3\n"
                                                                  "dump\n"
                                                                  "advance 2\n"
                                                                  "tap 300 600\n"
                                                                  "advance 1\n"
                                                                  "tap-image Common/floor_2_popup.png\n"
                                                                  "advance 3.3\n"
                                                                  "dump\n",
                                "--frame-size 1280x768");
    fs::remove_all(run.dir);
    ASSERT_EQ(run.status, 0) << run.out;

    std::vector<std::string> dumps;
    for (std::size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        if (run.out[start] == '{') dumps.push_back(run.out.substr(start, end - start));
    ASSERT_EQ(dumps.size(), 4u) << run.out;
    EXPECT_TRUE(has(dumps[0], "\"scene\":\"WaitingRoomScene\"")) << dumps[0];
    EXPECT_TRUE(has(dumps[0], "\"Sounds/lift_open.wav\"")) << dumps[0];
    EXPECT_TRUE(has(dumps[1], "\"scene\":\"WaitingRoomScene\"")) << "the ride takes 4 s: " << dumps[1];
    EXPECT_TRUE(has(dumps[1], "\"effects\":[\"Sounds/popup_sound.wav\",\"Sounds/lift_close.wav\","
                              "\"Sounds/lift_moving.wav\",\"Sounds/lift_moving.wav\",\"Sounds/lift_moving.wav\"]"))
        << dumps[1];
    EXPECT_TRUE(has(dumps[2], "\"scene\":\"LabScene\",\"inTransition\":false")) << dumps[2];
    EXPECT_TRUE(has(dumps[2], "\"currentFloor\":\"Lab\"")) << dumps[2];
    EXPECT_TRUE(has(dumps[3], "\"scene\":\"Ward1Scene\"")) << dumps[3];
    EXPECT_TRUE(has(dumps[3], "\"currentFloor\":\"Ward 1\"")) << dumps[3];
}

TEST(FloorAutomationTest, AScreenshotOfWardOneAfterTheRide)
{
    // A 640 × 384 frame shows everything at half size; (150, 300) is in the call area.
    ProgramRun run = runProgram(std::string(intoTheWaitingRoom) + "tap 150 300\n"
                                                                  "advance 1\n"
                                                                  "tap-image Common/floor_2_popup.png\n"
                                                                  "advance 3.7\n"
                                                                  "screenshot {dir}/ward1.png\n",
                                "--render --frame-size 640x384");
    engine::Image picture;
    bool loaded = picture.loadFile((run.dir / "ward1.png").string());
    fs::remove_all(run.dir);
    if (run.status == 1 && !loaded)
        MEDIRUSH_SKIP_UNLESS_REQUIRED("MEDIRUSH_REQUIRE_GL", "no offscreen GL here: " << run.errors);
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(testsupport::RenderHarness::matchesReference(picture, "floor_ward1_after_ride"));
}

}  // namespace
