// Checks the built resource folder against the asset list and the size rules that the
// game's layout relies on. Reads the files directly (PNG IHDR, WAV data, plist text), so
// it does not depend on the engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ReadFile.h"

namespace {

using testsupport::readFile;

const std::string kImages = MEDIRUSH_RESOURCE_DIR;
const std::string kManifest = MEDIRUSH_ASSET_MANIFEST;

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at)
{
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

/// Width and height from a PNG's IHDR chunk; empty when the file is no PNG.
std::optional<PixelSize> pngSize(const std::string& relativePath)
{
    const std::string bytes = readFile(kImages + "/" + relativePath);
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return PixelSize{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

std::vector<std::string> manifest()
{
    std::ifstream in(kManifest);
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            paths.push_back(line);
        }
    }
    return paths;
}

PixelSize mustSize(const std::string& path)
{
    auto size = pngSize(path);
    EXPECT_TRUE(size.has_value()) << path << " is missing or not a PNG; was the assets target built?";
    return size.value_or(PixelSize{});
}

TEST(AssetsTest, EveryListedAssetIsBuiltAndNotEmpty)
{
    const auto paths = manifest();
    ASSERT_GT(paths.size(), 250u) << "asset list not found or cut short: " << kManifest;
    for (const auto& path : paths) {
        std::ifstream in(kImages + "/" + path, std::ios::binary | std::ios::ate);
        ASSERT_TRUE(in.good()) << path << " is listed but missing from " << kImages;
        EXPECT_GT(static_cast<long>(in.tellg()), 0) << path << " is empty";
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
            EXPECT_TRUE(pngSize(path).has_value()) << path << " is not a PNG file";
        }
    }
}

TEST(AssetsTest, FullScreenPicturesFillAScreen768PointsHigh)
{
    // Pictures that a screen shows as its background: the layout is measured in fractions of them.
    const char* backgrounds[] = {
        "0_MainMenu/bg.png",
        "1_WaitingRoom/waiting_background.png",
        "2_Ward1/ward1_background.png",
        "3_Ward2/ward2_background.png",
        "4_Lab/lab_background.png",
        "EndGame/end_game_background_alive.png",
        "EndGame/end_game_background_dead.png",
        "Minigames/PillMaze/background.png",
        "Minigames/PillThrow/bg.png",
        "Minigames/Eyecheckup/Background.png",
        "Minigames/Injection/Background.png",
        "Minigames/BoneFixing/bg.png",
        "CrossPromoX/splash-tolmoapps-landscape.png",
        "CrossPromoX/splash-vindel-landscape.png",
        "CrossPromoX/cpx_scene_tolmo_landscape.png",
        "CrossPromoX/cpx_scene_vindel_landscape.png",
    };
    for (const char* path : backgrounds) {
        const auto size = mustSize(path);
        EXPECT_EQ(size.height, 768u) << path;
        EXPECT_GE(size.width, 1280u) << path;
    }
    // The result screen swaps its background picture in place, so both must match.
    const auto alive = mustSize("EndGame/end_game_background_alive.png");
    const auto dead = mustSize("EndGame/end_game_background_dead.png");
    EXPECT_EQ(alive.width, dead.width);
    EXPECT_EQ(alive.height, dead.height);
}

TEST(AssetsTest, PicturesThatShareTheBackgroundFrameAreAsTallAsTheScreen)
{
    // The bone table is in pixels of a 1280 x 768 hand picture.
    const auto hand = mustSize("Minigames/BoneFixing/bg_xray.png");
    EXPECT_EQ(hand.width, 1280u);
    EXPECT_EQ(hand.height, 768u);
    // Blood spot and red eye are hit-tested in the patient picture's own frame, which equals
    // the background's only for a picture as tall as the screen.
    for (int n = 1; n <= 6; ++n) {
        for (const char* kind : {"inject", "eye"}) {
            const std::string path = "Patient/patient_" + std::to_string(n) + "_" + kind + ".png";
            EXPECT_EQ(mustSize(path).height, 768u) << path;
        }
        const std::string eye = "Patient/patient_" + std::to_string(n) + "_eye.png";
        const std::string red = "Patient/patient_" + std::to_string(n) + "_red_eye.png";
        EXPECT_LE(mustSize(red).width, mustSize(eye).width) << red << " must lie on its eye picture";
        EXPECT_LE(mustSize(red).height, mustSize(eye).height) << red;
    }
}

TEST(AssetsTest, ClosedLiftDoorsCoverEveryFloor)
{
    const auto left = mustSize("Common/lift_left.png");
    const auto right = mustSize("Common/lift_right.png");
    for (const char* floor : {"1_WaitingRoom/waiting_background.png", "2_Ward1/ward1_background.png",
                              "3_Ward2/ward2_background.png", "4_Lab/lab_background.png"}) {
        const auto size = mustSize(floor);
        // Closed, the left door ends and the right door starts at the middle of the floor.
        EXPECT_GE(left.width * 2, size.width) << floor;
        EXPECT_GE(right.width * 2, size.width) << floor;
        EXPECT_GE(left.height, size.height) << floor;
        EXPECT_GE(right.height, size.height) << floor;
    }
}

TEST(AssetsTest, MazePiecesMatchThePhysicsScale)
{
    // The walls are fractions of the maze picture; the pill's body is a circle of
    // 0.4 m at 32 points a metre, so its picture should be about 25.6 points across.
    for (int n = 1; n <= 4; ++n) {
        const std::string path = "Minigames/PillMaze/Pills/" + std::to_string(n) + ".png";
        const auto pill = mustSize(path);
        EXPECT_NEAR(pill.width, 25.6, 1.0) << path;
        EXPECT_NEAR(pill.height, 25.6, 1.0) << path;
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string path = "Minigames/PillMaze/maze_" + std::to_string(n) + ".png";
        const auto maze = mustSize(path);
        // the edge table's units are 1/1764 of the width and 1/1202 of the height
        EXPECT_NEAR(double(maze.width) / maze.height, 1764.0 / 1202.0, 0.01) << path;
        EXPECT_LE(maze.height, 768u) << path << " must fit on the screen";
    }
}

TEST(AssetsTest, ParticleTexturesExistBesideTheirSystems)
{
    for (const auto& path : manifest()) {
        if (path.size() < 6 || path.compare(path.size() - 6, 6, ".plist") != 0) {
            continue;
        }
        const std::string text = readFile(kImages + "/" + path);
        const auto key = text.find("<key>textureFileName</key>");
        ASSERT_NE(key, std::string::npos) << path << " names no texture";
        const auto open = text.find("<string>", key);
        const auto close = text.find("</string>", open);
        ASSERT_TRUE(open != std::string::npos && close != std::string::npos) << path;
        const std::string texture = text.substr(open + 8, close - open - 8);
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        EXPECT_TRUE(pngSize(folder + texture).has_value()) << path << " names " << texture << ", which is not there";
    }
}

/// First and last 16-bit sample of a mono PCM WAV file.
std::pair<int, int> wavEnds(const std::string& path)
{
    const std::string bytes = readFile(kImages + "/" + path);
    const auto data = bytes.find("data");
    EXPECT_NE(data, std::string::npos) << path;
    if (data == std::string::npos || bytes.size() < data + 12) {
        return {0, 0};
    }
    auto sample = [&](std::size_t at) {
        return static_cast<int>(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                                          static_cast<unsigned char>(bytes[at + 1]) << 8));
    };
    return {sample(data + 8), sample(bytes.size() - 2)};
}

TEST(AssetsTest, LoopingSoundsJoinWithoutAClick)
{
    for (const char* path :
         {"Sounds/background_loop_medirush.wav", "Sounds/TummyScene/tummy_bg.wav", "Sounds/walking.wav"}) {
        const auto [first, last] = wavEnds(path);
        EXPECT_LE(std::abs(first), 300) << path;
        EXPECT_LE(std::abs(last), 300) << path;
        EXPECT_LE(std::abs(first - last), 300) << path;
    }
}

}  // namespace
