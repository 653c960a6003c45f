#include "MiniGameStandInScene.h"

#include <iterator>

namespace {
// Mini-game numbers 1 to 6 and their backgrounds; the tummy game stands on the maze's.
constexpr const char* backgrounds[] = {
    "Minigames/PillMaze/background.png",   "Minigames/PillThrow/bg.png",         "Minigames/PillMaze/background.png",
    "Minigames/Eyecheckup/Background.png", "Minigames/Injection/Background.png", "Minigames/BoneFixing/bg.png",
};
}  // namespace

engine::Ref<engine::Scene> MiniGameStandInScene::scene(int number) { return sceneWith(create(number)); }

engine::Ref<MiniGameStandInScene> MiniGameStandInScene::create(int number)
{
    return engine::makeInitialised<MiniGameStandInScene>(number);
}

const char* MiniGameStandInScene::backgroundFor(int number)
{
    if (number < 1 || number > static_cast<int>(std::size(backgrounds))) number = 1;
    return backgrounds[number - 1];
}

bool MiniGameStandInScene::init(int number)
{
    if (!BaseScene::init()) return false;
    this->number = number;
    setBackground(backgroundFor(number));
    addExitButton();
    setTouchEnabled(true);
    return true;
}

void MiniGameStandInScene::touchesBegan(const engine::TouchSet& touches)
{
    // The exit button's menu takes its own touches before this layer sees them.
    if (ended || touches.empty()) return;
    ended = true;
    setTouchEnabled(false);
    updatePatientState(true);
}
