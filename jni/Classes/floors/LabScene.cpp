/*
 * Builds the lab floor and carries a tapped treatment from the table to a nurse pocket. The build
 * steps place the nurse first, then the table and the buttons, whose tags are indexes into the
 * game manager's treatments. A tap stores that tag in selectedTreatment, turns touches off and
 * starts the flight; the flight's callback reads the same field to fill the pocket and turns
 * touches on again.
 */
#include "LabScene.h"

#include "TreatmentFlight.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "state/ActionsManager.h"
#include "state/GameManager.h"
#include "state/Treatment.h"

#include <algorithm>
#include <array>

namespace {

// How each button moves while it waits, by treatment index: jumping in place every so many
// seconds, or pulsing to 1.1 and back, so many seconds each way.
struct IdleMotion {
    bool jumps;
    float seconds;
};
// Row i belongs to treatment i, whatever the menu order. Row 0 hops once every 0.65 s; row 4 takes
// 0.5 s to grow and 0.5 s to shrink, a cycle of 1 s. A dropped row would still compile, leaving
// its button with zero seconds.
constexpr std::array<IdleMotion, 6> idleMotions = {{
    {true, 0.65f},
    {true, 0.7f},
    {true, 0.8f},
    {true, 0.75f},
    {false, 0.5f},
    {false, 0.6f},
}};
// The order in which the buttons go into the lab menu.
constexpr std::array<int, 6> menuOrder = {4, 5, 1, 2, 3, 0};
constexpr float jumpHeight = 40.0f;
constexpr float pulseScale = 1.1f;

}  // namespace

engine::Ref<engine::Scene> LabScene::scene() { return sceneWith(create()); }

engine::Ref<LabScene> LabScene::create(Build build) { return engine::makeInitialised<LabScene>(build); }

bool LabScene::init(Build build)
{
    if (!BaseGameScene::init()) return false;
    buildFloor(build, "4_Lab/lab_background.png", StripOrder::LiftThenHud);
    return true;
}

std::vector<std::function<void()>> LabScene::contentSteps()
{
    return {[this] {
                addLiftCallBox();
                addNurse();
                // The spot is a fraction of the background, so a width of 1000 puts her at x =
                // 260.
                nurseBody->setPosition(nurseSpot.x * backgroundSize.width, nurseSpot.y * backgroundSize.height);
            },
            [this] { addLabTools(); }};
}

void LabScene::addLabTools()
{
    using namespace engine;
    Ref<Sprite> table = Sprite::create("4_Lab/front_table.png");
    table->setPosition(backgroundSize.width * 0.5f, table->contentSize().height * 0.5f);
    background->addChild(table);

    std::array<Ref<MenuItemImage>, 6> buttons;
    // A slot stays empty when its treatment does not exist, which keeps slot, tag and motion row
    // in step. With four treatments, slots 4 and 5 are empty and the menu receives 1, 2, 3, 0.
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) buttons[static_cast<std::size_t>(i)] = getLabButton(i);
    labMenu = Menu::create();
    for (int index : menuOrder)
        if (const Ref<MenuItemImage>& button = buttons[static_cast<std::size_t>(index)]) labMenu->addItem(button);
    // With the menu at the origin, a button's position can serve directly as a position in the
    // background, as onTreatmentSelected does.
    labMenu->setPosition(0, 0);
    background->addChild(labMenu);

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        const IdleMotion& motion = idleMotions[i];
        if (motion.jumps)
            buttons[i]->runAction(RepeatForever::create(
                JumpBy::create(motion.seconds, Vec2(0, 0), GameManager::getHeightAdjustedPoint(jumpHeight), 1)));
        else
            buttons[i]->runAction(ActionsManager::getRepeatingScaleAction(motion.seconds, 1.0f, pulseScale));
    }
}

engine::Ref<engine::MenuItemImage> LabScene::getLabButton(int index)
{
    GameManager& game = GameManager::sharedGameManager();
    if (index < 0 || static_cast<std::size_t>(index) >= game.treatments.size()) {
        engine::log("Lab: there is no treatment %d for a button", index);
        return {};
    }
    const Treatment& treatment = *game.treatments[static_cast<std::size_t>(index)];
    std::string picture = treatment.getLabImageName();
    engine::Ref<engine::MenuItemImage> button = engine::MenuItemImage::create(
        picture, picture, [this](engine::MenuItem& sender) { onTreatmentSelected(sender); });
    button->setTag(index);
    button->setPosition(treatment.labButtonX * backgroundSize.width, treatment.labButtonY * backgroundSize.height);
    return button;
}

void LabScene::onTreatmentSelected(engine::MenuItem& item)
{
    using namespace engine;
    GameManager& game = GameManager::sharedGameManager();
    selectedTreatment = item.tag();
    // Checked before the flight, so a picture never sets off without a pocket to land in. An empty
    // pocket list also counts as full.
    if (std::none_of(game.nursePockets.begin(), game.nursePockets.end(),
                     [](const Ref<NursePocket>& pocket) { return pocket->isEmpty; })) {
        showHelp(pocketsFullText);
        return;
    }
    if (selectedTreatment < 0 || static_cast<std::size_t>(selectedTreatment) >= game.treatments.size()) return;
    // Both early returns lie above this line, because treatmentMovedToPocket is what restores
    // touches. Until then no other tap can change selectedTreatment under the flight.
    enableTouches(false);

    const Treatment& treatment = *game.treatments[static_cast<std::size_t>(selectedTreatment)];
    Ref<Sprite> flying = Sprite::create(treatment.getPocketImageName());
    flying->setPosition(item.position());
    background->addChild(flying, flyingTreatmentZOrder);
    flying->runAction(treatmentFlight(*nurseBody, flightSeconds, [this](Node* node) { treatmentMovedToPocket(node); }));
}

void LabScene::treatmentMovedToPocket(engine::Node* node)
{
    GameManager& game = GameManager::sharedGameManager();
    // The call runs inside the picture's own action; keep the picture until it returns.
    engine::Ref<engine::Node> keep(node);
    if (node) node->removeFromParent(true);
    // A negative index fails this test too: the cast turns -1 into the largest size_t.
    if (static_cast<std::size_t>(selectedTreatment) < game.treatments.size())
        hudLayer->addTreatmentToPocket(game.treatments[static_cast<std::size_t>(selectedTreatment)].get());
    enableTouches(true);
}

void LabScene::enableTouches(bool on)
{
    // The menu does not exist until addLabTools has run; an earlier call still reaches the base
    // class.
    if (labMenu) labMenu->setEnabled(on);
    FloorScene::enableTouches(on);
}
