// The hospital's screens on the frames of real phones and tablets: 5:3 (1280 x 768), the long
// 19.5:9 phones (2340 x 1080) and 16:10 tablets (1280 x 800), drawn at half size. Layout is in
// fractions of the 768-point-high background, so half size shows the same picture; what differs
// between the frames is how much of the scene shows at the sides, where the side panels must
// leave no black bars.
#include "FloorRenderFixture.h"
#include "RenderHarness.h"
#include "engine/SettingsStore.h"
#include "floors/EndGameScene.h"
#include "floors/LabScene.h"
#include "floors/MainMenuScene.h"
#include "floors/WaitingRoomScene.h"
#include "floors/Ward1Scene.h"
#include "state/PatientState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

using testsupport::RenderHarness;

namespace {

enum class Screen { MainMenu, WaitingRoom, Ward, Lab, Result };

struct Frame {
    const char* name;
    engine::Size pixels;
};

void PrintTo(const Frame& frame, std::ostream* out) { *out << frame.name; }

const Frame frames[] = {{"5x3", {640, 384}}, {"19_5x9", {1170, 540}}, {"16x10", {640, 400}}};

class WideFrameRenderTest : public FloorRenderFixture, public testing::WithParamInterface<std::tuple<Screen, Frame>> {
protected:
    engine::Size frameSize() const override { return std::get<1>(GetParam()).pixels; }
};

std::string screenName(Screen screen)
{
    switch (screen) {
    case Screen::MainMenu: return "main_menu";
    case Screen::WaitingRoom: return "waiting_room";
    case Screen::Ward: return "ward";
    case Screen::Lab: return "lab";
    case Screen::Result: return "result";
    }
    return "?";
}

void PrintTo(Screen screen, std::ostream* out) { *out << screenName(screen); }

/// Whether a whole column of `image` is black, as the bars beside a too-narrow picture are.
bool blackColumn(const engine::Image& image, int x)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* p = &image.pixels()[(static_cast<std::size_t>(y) * image.width() + x) * 4];
        if (p[0] > 8 || p[1] > 8 || p[2] > 8) return false;
    }
    return true;
}

}  // namespace

TEST_P(WideFrameRenderTest, FillsTheFrameWithoutBlackBars)
{
    const auto [screen, frame] = GetParam();
    switch (screen) {
    case Screen::MainMenu:
        engine::SettingsStore::instance().setBoolForKey(MainMenuScene::privacyPolicyKey, true);
        director().runWithScene(MainMenuScene::scene());
        advance(0.1);
        break;
    case Screen::WaitingRoom:
        for (int i = 0; i < 6; ++i) {
            game().patients[i]->state = PatientState::Waiting;
            game().patients[i]->treatment = game().treatments[i].get();
        }
        arriveOn(0, WaitingRoomScene::scene());
        break;
    case Screen::Ward:
        for (int i = 0; i < 3; ++i) {
            game().patients[i]->state = PatientState::InWard1;
            game().patients[i]->treatment = game().treatments[i].get();
        }
        arriveOn(1, Ward1Scene::scene());
        break;
    case Screen::Lab: arriveOn(3, LabScene::scene()); break;
    case Screen::Result:
        game().patients[0]->state = PatientState::Cured;
        game().patients[0]->treatment = game().treatments[0].get();
        director().runWithScene(EndGameScene::scene());
        advance(1.0);
        break;
    }
    const engine::Image image = RenderHarness::drawFrames();
    EXPECT_FALSE(blackColumn(image, 0)) << "a black bar on the left";
    EXPECT_FALSE(blackColumn(image, image.width() - 1)) << "a black bar on the right";
    EXPECT_TRUE(RenderHarness::matchesReference(image, "frame_" + screenName(screen) + "_" + frame.name));
}

INSTANTIATE_TEST_SUITE_P(EveryScreenOnEveryFrame, WideFrameRenderTest,
                         testing::Combine(testing::Values(Screen::MainMenu, Screen::WaitingRoom, Screen::Ward,
                                                          Screen::Lab, Screen::Result),
                                          testing::ValuesIn(frames)),
                         [](const testing::TestParamInfo<WideFrameRenderTest::ParamType>& info) {
                             return screenName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });
