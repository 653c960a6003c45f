#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The whole program, headless, as a player drives it: through the main menu into the waiting
// room, then by lift to the Lab and down to Ward 1.
TEST(FloorAutomationTest, APlayerRidesTheLiftFromTheWaitingRoomToTheLabAndDown)
{
    std::string pattern = (fs::temp_directory_path() / "medirush-floors-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    // In a 1280 × 768 window the 1366-point-wide floors stand 43 points left of the window's
    // edge; (300, 600) lies inside every floor's lift call area.
    std::ofstream(dir / "script.txt") << "advance 0.5\n"
                                         "tap-image 0_MainMenu/play.png\n"
                                         "advance 1\n"
                                         "tap-image Tutorial/skip.png\n"
                                         "advance 2.5\n"
                                         "dump\n"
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
                                         "dump\n";
    std::string command = std::string(MEDIRUSH_BINARY_DIR) +
                          "/medirush --headless --frame-size 1280x768 --seed 3 --script " +
                          (dir / "script.txt").string() + " --data-dir " + (dir / "data").string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = ::pclose(pipe);
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    std::vector<std::string> dumps;
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        if (out[start] == '{') dumps.push_back(out.substr(start, end - start));
    ASSERT_EQ(dumps.size(), 4u) << out;
    auto has = [](const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; };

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

} // namespace
