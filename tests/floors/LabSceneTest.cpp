#include "floors/LabScene.h"

#include "FloorFixture.h"
#include "engine/Menu.h"
#include "floors/HelpLayer.h"
#include "state/GameManager.h"
#include "state/Treatment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* inventorySound = "Sounds/inventry_drop.wav";

class LabSceneTest : public FloorFixture {
protected:
    /// Runs a new lab until its doors are open and its touches on.
    void arrive()
    {
        game().player->currentFloor = game().floors[3].get();
        run(LabScene::scene());
        advance(1.6);
        ASSERT_NE(lab(), nullptr);
    }
    LabScene* lab() { return screenAs<LabScene>(); }
    engine::MenuItem& button(int index)
    {
        engine::MenuItem* found = nullptr;
        for (const auto& child : lab()->labMenu->children())
            if (child->tag() == index) found = dynamic_cast<engine::MenuItem*>(child.get());
        EXPECT_NE(found, nullptr) << "button " << index;
        return *found;
    }
    /// Treatments flying over the lab now.
    std::vector<engine::Node*> flying()
    {
        return findAll(lab()->background.get(), [](engine::Node& n) { return n.zOrder() == 13; });
    }
    std::vector<std::string> pocketNames()
    {
        std::vector<std::string> names;
        for (const auto& pocket : game().nursePockets)
            names.push_back(pocket->isEmpty || !pocket->treatment ? "" : pocket->treatment->name);
        return names;
    }
    std::vector<HelpLayer*> helpBars()
    {
        std::vector<HelpLayer*> bars;
        for (engine::Node* node : findAll(lab()->background.get(), [](engine::Node& n) { return n.zOrder() == 23; }))
            if (auto* help = dynamic_cast<HelpLayer*>(node)) bars.push_back(help);
        return bars;
    }
    /// The floor's touches, the lab menu, the lift and the HUD pockets all agree on `on`.
    void expectTouches(bool on)
    {
        EXPECT_EQ(lab()->isTouchEnabled(), on);
        EXPECT_EQ(lab()->labMenu->isEnabled(), on);
        EXPECT_EQ(lab()->liftLayer->isTouchEnabled(), on);
        EXPECT_EQ(lab()->hudLayer->pocketMenu->isEnabled(), on);
    }
};

}  // namespace

// Six buttons, one per treatment, at their table positions with their lab pictures, put into
// the menu in the order 4, 5, 1, 2, 3, 0; the first four jump in place, the last two pulse.
TEST_F(LabSceneTest, TreatmentButtonsStandOnTheTableAndKeepMoving)
{
    struct Row {
        int index;
        const char* name;
        float x, y;
        bool jumps;
        float period;
    };
    const Row rows[] = {
        {0, "Pill Maze", 0.33f, 0.3f, true, 0.65f},   {1, "Eye Drops", 0.47f, 0.3f, true, 0.7f},
        {2, "Injection", 0.6f, 0.3f, true, 0.8f},     {3, "Tummy", 0.75f, 0.3f, true, 0.75f},
        {4, "Pill Throw", 0.65f, 0.58f, false, 0.5f}, {5, "Bone Fixing", 0.57f, 0.58f, false, 0.6f},
    };
    arrive();
    engine::Size size = lab()->backgroundSize;
    std::vector<int> order;
    for (const auto& child : lab()->labMenu->children()) order.push_back(child->tag());
    EXPECT_EQ(order, (std::vector<int>{4, 5, 1, 2, 3, 0}));
    EXPECT_EQ(lab()->labMenu->parent(), lab()->background.get());
    EXPECT_EQ(lab()->labMenu->position(), engine::Vec2(0, 0));
    engine::Node* table = findImage(lab()->background.get(), "4_Lab/front_table.png");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->position(), engine::Vec2(size.width / 2, table->contentSize().height / 2));
    EXPECT_EQ(lab()->nurseBody->position(), engine::Vec2(0.26f * size.width, 0.62f * size.height));

    for (const Row& row : rows) {
        engine::MenuItem& item = button(row.index);
        const Treatment& treatment = *game().treatments[static_cast<std::size_t>(row.index)];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(treatment.name, row.name);
        EXPECT_EQ(item.imagePath(), treatment.getLabImageName());
        EXPECT_EQ(item.numberOfRunningActions(), 1);
    }
    for (double t = 0; t < 3.0; t += 1.0 / 60) {
        for (const Row& row : rows) {
            engine::MenuItem& item = button(row.index);
            engine::Vec2 home(row.x * size.width, row.y * size.height);
            if (row.jumps) {
                EXPECT_NEAR(item.position().x, home.x, 1e-3f);
                EXPECT_GE(item.position().y, home.y - 1e-3f);
                EXPECT_LE(item.position().y, home.y + GameManager::getHeightAdjustedPoint(40) + 1e-3f);
            } else {
                EXPECT_EQ(item.position(), home);
                EXPECT_GE(item.scale(), 1.0f - 1e-4f);
                EXPECT_LE(item.scale(), 1.1f + 1e-4f);
            }
        }
        frame();
    }
}

// A touched treatment tumbles from its button to the nurse in 2 s with every touch off; then it
// is in the first pocket with the drop sound and the touches are back.
TEST_F(LabSceneTest, ATreatmentFliesToTheNurseAndDropsIntoTheFirstPocket)
{
    arrive();
    LabScene& scene = *lab();
    engine::MenuItem& injection = button(2);
    engine::Vec2 start = injection.position();
    tapNode(injection);
    EXPECT_EQ(scene.selectedTreatment, 2);
    auto flights = flying();
    ASSERT_EQ(flights.size(), 1u);
    engine::Node& picture = *flights[0];
    EXPECT_EQ(picture.imagePath(), "4_Lab/injection_button_pocket.png");
    EXPECT_EQ(picture.parent(), scene.background.get());
    EXPECT_EQ(picture.position(), start);
    expectTouches(false);

    engine::Vec2 landing(scene.nurseBody->position().x,
                         scene.nurseBody->position().y + GameManager::getHeightAdjustedPoint(50));
    advance(0.5);
    EXPECT_NEAR(picture.rotation(), 120.0f, 0.5f);
    advance(1.0);
    EXPECT_NEAR(picture.rotation(), -120.0f, 0.5f);
    engine::Vec2 threeQuarters = start + (landing - start) * 0.75f;
    EXPECT_NEAR(picture.position().x, threeQuarters.x, 1.0f);
    EXPECT_NEAR(picture.position().y, threeQuarters.y, 1.0f);

    // Nothing reacts during the flight: another button, the lift's call area, the pockets.
    tapNode(button(5));
    EXPECT_EQ(scene.selectedTreatment, 2);
    EXPECT_EQ(flying().size(), 1u);
    engine::Rect callArea = scene.liftLayer->callArea->boundingBox();
    tapAt(*scene.liftLayer, {callArea.midX(), callArea.maxY() - 4});
    EXPECT_FALSE(scene.liftLayer->chooser);
    EXPECT_EQ(pocketNames(), (std::vector<std::string>(5, "")));

    advance(0.45);
    EXPECT_EQ(flying().size(), 1u);
    EXPECT_NEAR(picture.rotation(), -120.0f, 1e-3f);
    advance(0.1);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(pocketNames(), (std::vector<std::string>{"Injection", "", "", "", ""}));
    EXPECT_EQ(effectCount(inventorySound), 1);
    ASSERT_FALSE(scene.hudLayer->pocketItems[0]->children().empty());
    expectTouches(true);
}

// Pockets may carry the same treatment several times; with one pocket left a treatment fills
// it, and the next touch only shows the pockets-full help bar (the choice is still noted).
TEST_F(LabSceneTest, PocketsFillUpWithRepeatsAndThenSayTheyAreFull)
{
    GameManager& gm = game();
    gm.nursePockets[0]->fill(*gm.treatments[5]);
    gm.nursePockets[2]->fill(*gm.treatments[0]);
    arrive();
    tapNode(button(5));
    advance(2.1);
    tapNode(button(5));
    advance(2.1);
    tapNode(button(1));
    advance(2.1);
    EXPECT_EQ(pocketNames(),
              (std::vector<std::string>{"Bone Fixing", "Bone Fixing", "Pill Maze", "Bone Fixing", "Eye Drops"}));
    EXPECT_TRUE(helpBars().empty());

    tapNode(button(3));
    EXPECT_EQ(lab()->selectedTreatment, 3);
    EXPECT_TRUE(flying().empty());
    auto bars = helpBars();
    ASSERT_EQ(bars.size(), 1u);
    auto text = findAll(bars[0], [](engine::Node& n) { return n.hasText(); });
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->text(), "Nurse Pockets are FULL\nGo to Ward to Use Tools");
    expectTouches(true);
    advance(2.1);
    EXPECT_EQ(pocketNames(),
              (std::vector<std::string>{"Bone Fixing", "Bone Fixing", "Pill Maze", "Bone Fixing", "Eye Drops"}));
    EXPECT_EQ(effectCount(inventorySound), 3);
}

// The lift's chooser switches the lab off and its close button on again.
TEST_F(LabSceneTest, TheLiftChooserSwitchesTheLabOffAndOn)
{
    arrive();
    engine::Rect callArea = lab()->liftLayer->callArea->boundingBox();
    tapAt(*lab()->liftLayer, {callArea.minX() + 4, callArea.maxY() - 4});
    ASSERT_TRUE(lab()->liftLayer->chooser);
    expectTouches(false);
    tapNode(button(0));
    EXPECT_TRUE(flying().empty());
    lab()->liftLayer->crossButtonPressed();
    expectTouches(true);
}
