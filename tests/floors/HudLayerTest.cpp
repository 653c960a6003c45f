/*
 * Builds a small test floor and checks its HUD and help bars by searching the node tree they
 * produce. Most tests write lives, score or pockets into the game manager first and build the HUD
 * afterwards, so the order of those two steps decides what is drawn. Pocket tests then compare two
 * things that must stay in step: the nurse's pocket records and the pictures under the pocket
 * items. The help bar tests step the clock and sample positions, opacity and parents along the
 * way.
 */
#include "floors/HudLayer.h"

#include "FloorFixture.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "floors/HelpLayer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr const char* dropSound = "Sounds/inventry_drop.wav";

class HudLayerTest : public FloorFixture {
protected:
    /// A running floor whose HUD is built from the game manager's records as they are now.
    HudLayer& buildHud()
    {
        // The scene call fills `floor`, so it has to run before the next line reads it. A later
        // call replaces `floor`, so don't keep using a HUD reference from an earlier one.
        run(TestFloor::scene(&floor));
        return *floor->hudLayer;
    }
    // Changes only the game record, not a HUD that already exists. Call it before buildHud() when
    // the picture matters.
    void fillPocket(std::size_t pocket, std::size_t treatment)
    {
        game().nursePockets[pocket]->fill(*game().treatments[treatment]);
    }
    // Icons come back in the order the search meets them, and the test compares them by position,
    // so {"alive", "lost", "alive"} would fail for two lives.
    std::vector<std::string> lifeIcons(HudLayer& hud)
    {
        std::vector<std::string> icons;
        for (engine::Node* n : findAll(&hud, [](engine::Node& n) {
                 return n.imagePath() == "Common/life_alive.png" || n.imagePath() == "Common/life_lost.png";
             }))
            icons.push_back(n->imagePath() == "Common/life_alive.png" ? "alive" : "lost");
        return icons;
    }
    engine::Ref<TestFloor> floor;
};

TEST_F(HudLayerTest, LifeIconsFollowTheLivesLeft)
{
    struct Case {
        int lives;
        std::vector<std::string> icons;
    };
    // The -1 row covers lives dropping below zero: there must still be exactly three icons, all
    // lost.
    const Case cases[] = {
        {3, {"alive", "alive", "alive"}}, {2, {"alive", "alive", "lost"}}, {1, {"alive", "lost", "lost"}},
        {0, {"lost", "lost", "lost"}},    {-1, {"lost", "lost", "lost"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        director().reset();
        game().player->lives = c.lives;
        EXPECT_EQ(lifeIcons(buildHud()), c.icons);
    }
}

TEST_F(HudLayerTest, TheScoreReadsLivesSaved)
{
    game().player->score = 12;
    HudLayer& hud = buildHud();
    auto labels = findAll(&hud, [](engine::Node& n) { return dynamic_cast<engine::Label*>(&n) != nullptr; });
    // Stops the test here if no label was found, because front() on an empty vector is undefined.
    ASSERT_EQ(labels.size(), 1u);
    auto* label = static_cast<engine::Label*>(labels.front());
    EXPECT_EQ(label->string(), "Lives Saved: 12");
    EXPECT_EQ(label->fontName(), "Arial");
    EXPECT_FLOAT_EQ(label->fontSize(), GameManager::getWidthAdjustedPoint(15));
    EXPECT_EQ(label->parent()->imagePath(), "Common/score_background.png");
}

TEST_F(HudLayerTest, PocketsShowWhatTheNurseCarries)
{
    fillPocket(1, 4);
    HudLayer& hud = buildHud();
    ASSERT_EQ(hud.pocketItems.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hud.pocketItems[i]->tag(), static_cast<int>(i));
        auto contents = findImages(hud.pocketItems[i].get(), game().treatments[4]->getPocketImageName());
        // Treatment 4 was put in pocket 1 alone, so its picture must turn up once there and not at
        // all under the other four items.
        EXPECT_EQ(contents.size(), i == 1 ? 1u : 0u);
    }
    hud.enableTouches(false);
    EXPECT_FALSE(hud.pocketMenu->isEnabled());
    hud.enableTouches(true);
    EXPECT_TRUE(hud.pocketMenu->isEnabled());
}

TEST_F(HudLayerTest, ATreatmentGoesIntoTheFirstFreePocket)
{
    // With 0, 1 and 3 taken, pockets 2 and 4 end up free once 2 is emptied below. The new
    // treatment must take 2, the lower index, and leave 4 empty.
    fillPocket(0, 0);
    fillPocket(1, 1);
    fillPocket(3, 3);
    HudLayer& hud = buildHud();
    // A ward used pocket 2 earlier; its picture would stay, the pocket is free.
    fillPocket(2, 2);
    hud.removeTreatmentFromPocket(2);
    EXPECT_TRUE(game().nursePockets[2]->isEmpty);
    EXPECT_EQ(game().nursePockets[2]->treatment, nullptr);

    Treatment* throwPills = game().treatments[4].get();
    hud.addTreatmentToPocket(throwPills);
    EXPECT_FALSE(game().nursePockets[2]->isEmpty);
    EXPECT_EQ(game().nursePockets[2]->treatment, throwPills);
    EXPECT_TRUE(game().nursePockets[4]->isEmpty);
    EXPECT_EQ(effectCount(dropSound), 1);

    engine::Node* picture = findImage(hud.pocketItems[2].get(), throwPills->getPocketImageName());
    ASSERT_TRUE(picture);
    // The picture starts invisible at scale 0 and grows to full size over pocketGrowSeconds; the
    // extra 0.02 s below lets the last step land.
    EXPECT_EQ(picture->scale(), 0.0f);
    auto sparkles = findAll(picture, [](engine::Node& n) { return dynamic_cast<engine::ParticleSystem*>(&n); });
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(static_cast<engine::ParticleSystem*>(sparkles.front())->file(), "Particles/sparkles.plist");
    advance(HudLayer::pocketGrowSeconds + 0.02);
    EXPECT_FLOAT_EQ(picture->scale(), 1.0f);
}

TEST_F(HudLayerTest, WithEveryPocketFullATreatmentChangesNothing)
{
    HudLayer& hud = buildHud();
    for (int i = 0; i < 5; ++i) hud.addTreatmentToPocket(game().treatments[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(effectCount(dropSound), 5);
    // Counting all nodes catches a stray picture that the pocket records alone would not reveal.
    std::size_t nodesBefore = findAll(&hud, [](engine::Node&) { return true; }).size();

    hud.addTreatmentToPocket(game().treatments[5].get());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(game().nursePockets[static_cast<std::size_t>(i)]->treatment,
                  game().treatments[static_cast<std::size_t>(i)].get());
    EXPECT_EQ(effectCount(dropSound), 5);
    EXPECT_EQ(findAll(&hud, [](engine::Node&) { return true; }).size(), nodesBefore);
}

TEST_F(HudLayerTest, AHelpBarSlidesInStaysAndRemovesItselfAfterFourSeconds)
{
    buildHud();
    floor->showHelp("All Beds are full\nGo To Ward to Recover Patients");
    auto helps = findAll(floor.get(), [](engine::Node& n) { return dynamic_cast<HelpLayer*>(&n); });
    ASSERT_EQ(helps.size(), 1u);
    // Holding a reference keeps the help layer alive after it leaves the floor, so its parent and
    // children can still be read at the end.
    engine::Ref<engine::Node> help(helps.front());
    EXPECT_EQ(help->zOrder(), BaseGameScene::helpZOrder);
    ASSERT_EQ(help->children().size(), 1u);
    engine::Node* bar = help->children().front().get();
    EXPECT_EQ(bar->imagePath(), "Common/help_bar.png");
    auto* label = dynamic_cast<engine::Label*>(bar->getChildByTag(HelpLayer::textTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "All Beds are full\nGo To Ward to Recover Patients");
    EXPECT_EQ(label->lineCount(), 2);

    float top = floor->backgroundSize.height;
    float barHeight = bar->contentSize().height;
    EXPECT_FLOAT_EQ(bar->position().y, top + barHeight / 2) << "it starts above the screen";
    advance(0.5 + 0.02);
    EXPECT_FLOAT_EQ(bar->position().y, top - barHeight / 2);
    // Now 3.47 s in: 0.5 s of sliding plus 3 s of standing end at 3.5 s, so the fade has not
    // begun.
    advance(2.95);
    EXPECT_EQ(bar->opacity(), 255);
    EXPECT_TRUE(help->parent()) << "shown for 3 s";
    // Now 3.92 s in, about 0.42 s into a fade of 0.5 s, so little opacity is left but the layer is
    // still attached.
    advance(0.45);
    EXPECT_LT(label->opacity(), 100) << "bar and text fade out together";
    EXPECT_LT(bar->opacity(), 100);
    EXPECT_TRUE(help->parent());
    advance(0.1);
    EXPECT_FALSE(help->parent()) << "gone 4 s after it came";
    EXPECT_TRUE(help->children().empty());
}

TEST_F(HudLayerTest, HelpBarsKeepTheirOwnTimelines)
{
    buildHud();
    auto helpCount = [&] {
        return findAll(floor.get(), [](engine::Node& n) { return dynamic_cast<HelpLayer*>(&n); }).size();
    };
    floor->showHelp("first");
    advance(1.0);
    floor->showHelp("second");
    EXPECT_EQ(helpCount(), 2u);
    // At 4.1 s the first bar has passed its 4 s, while the second, added at 1.0 s, is only 3.1 s
    // old. It goes at 5.0 s, before the last check at 5.1 s.
    advance(3.1);
    EXPECT_EQ(helpCount(), 1u);
    advance(1.0);
    EXPECT_EQ(helpCount(), 0u);
}

}  // namespace
