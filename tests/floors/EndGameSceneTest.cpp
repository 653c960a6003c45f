/*
 * Plays the result screen through on a stepped clock, for a cure, a loss with lives left and the
 * loss of the last life. Each test first sets up the patient and player with treated, then calls
 * buildResult, because the scene picks its patient and outcome from the game state as it is built.
 * The advance calls add up to one timeline, often stopping just before and just after an event, so
 * changing one shifts every later check in that test.
 */
#include "floors/EndGameScene.h"
#include "FloorFixture.h"
#include "ads/AdNetworkId.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "floors/MainMenuScene.h"
#include "floors/WaitingRoomScene.h"
#include "state/Patient.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

class EndGameSceneTest : public FloorFixture {
protected:
    /// Patient 2 has just been treated: `state` Cured or Lost, with the player at `lives`.
    Patient& treated(PatientState state, int lives, int score = 4)
    {
        // The others are sent away so that the screen can find no treated patient but this one.
        for (auto& p : game().patients) p->state = PatientState::Away;
        Patient& patient = *game().patients[2];
        patient.state = state;
        patient.treatment = game().treatments[0].get();
        game().player->lives = lives;
        game().player->score = score;
        return patient;
    }
    // Runs the screen with a game_end interstitial ready, and clears the host calls first so that
    // presents counts just those made by the screen. It also sets `result`, which lifeIcons needs.
    EndGameScene& buildResult()
    {
        TolmoAdServiceX& ads = *TolmoAdServiceX::sharedTolmoAdServiceX();
        ads.NAS_Initialize();
        ads.NAS_InterstitialReady(AdNetworkId::adMob, "game_end");
        takeHostCalls();
        run(EndGameScene::scene());
        result = screenAs<EndGameScene>();
        EXPECT_TRUE(result);
        return *result;
    }
    int presents(const std::vector<std::string>& calls)
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), "AdsHandler.adMobPresentInterstaial()"));
    }
    std::vector<engine::Node*> lifeIcons(const std::string& picture)
    {
        return findImages(result->hudLayer.get(), picture);
    }

    // Borrowed from the running scene, so it goes stale when another scene takes over.
    EndGameScene* result = nullptr;
};

TEST_F(EndGameSceneTest, ACurePlaysEightSecondsThenTheGameGoesOnInTheWaitingRoom)
{
    // One life is the edge case: a cure must not be taken for the end of the game.
    Patient& patient = treated(PatientState::Cured, 1);
    EndGameScene& r = buildResult();
    EXPECT_EQ(presents(takeHostCalls()), 1) << "the game_end interstitial, once";
    EXPECT_EQ(r.treatedPatient, &patient);
    EXPECT_FALSE(r.gameOver);
    EXPECT_EQ(r.background->imagePath(), "EndGame/end_game_background_alive.png");
    EXPECT_FALSE(r.liftLayer || r.hudMenu);
    ASSERT_TRUE(r.nurseBody);
    engine::Size size = r.backgroundSize;

    engine::Ref<engine::Node> celeb(findImage(r.background.get(), patient.getCelebImageName()));
    ASSERT_TRUE(celeb);
    float y = celeb->contentSize().height * 0.5f;
    EXPECT_NEAR(celeb->position().x, size.width * 1.4f, 0.01f * size.width) << "just beyond the right edge";
    EXPECT_EQ(celeb->position().y, y);
    // The walk-in takes 3 s: at 2.95 s there is no badge yet, at 3.02 s the figure has arrived and
    // the badge is up.
    advance(2.95);
    EXPECT_FALSE(findImage(r.background.get(), "EndGame/well_done.png"));
    advance(0.07);
    EXPECT_EQ(celeb->position(), engine::Vec2(size.width * 0.65f, y));
    engine::Node* badge = findImage(r.background.get(), "EndGame/well_done.png");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->zOrder(), EndGameScene::celebrationZOrder);
    EXPECT_EQ(badge->position(), engine::Vec2(0.5f * size.width, 0.4f * size.height));
    int sparkleSounds = effectCount("Sounds/sparkle_short.wav");
    advance(2.0);
    EXPECT_FLOAT_EQ(badge->scale(), 1.0f);
    // 1440 degrees are four full turns, done within 2 s of the badge appearing.
    EXPECT_NEAR(badge->rotation(), 1440.0f, 0.01f);
    EXPECT_EQ(effectCount("Sounds/sparkle_short.wav"), sparkleSounds + 4);
    auto sparkles =
        findAll(r.background.get(), [](engine::Node& n) { return dynamic_cast<engine::ParticleSystem*>(&n); });
    ASSERT_EQ(sparkles.size(), 4u);
    // The sparkles go round anticlockwise from the lower left, and the list is compared in the
    // order in which they were added.
    const engine::Vec2 quarters[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sparkles[i]->position(), engine::Vec2(quarters[i].x * size.width, quarters[i].y * size.height));
        EXPECT_EQ(sparkles[i]->zOrder(), EndGameScene::celebrationZOrder);
    }

    // This brings the clock to 7.92 s, just short of the 8 s at which the patient leaves; the next
    // step takes it to 8.02 s.
    advance(2.9);
    EXPECT_EQ(patient.state, PatientState::Cured);
    EXPECT_EQ(screenAs<EndGameScene>(), &r);
    advance(0.1);
    EXPECT_EQ(patient.state, PatientState::Away) << "the patient goes home after 8 s";
    EXPECT_EQ(game().player->lives, 1) << "a cure never ends the game";
    advance(2.05);
    EXPECT_TRUE(screenAs<WaitingRoomScene>());
}

// A loss with lives left goes back to the waiting room; the loss of the last life resets and
// saves the game at once and ends on the game-over panel.
TEST_F(EndGameSceneTest, ALossShowsTheAngelThenTheWaitingRoomOrTheGameOver)
{
    struct Case {
        const char* name;
        int livesAfterLoss;
        bool gameOver;
        // What the HUD shows, which after the last life is the game already reset: 3 lives and a
        // score of 0.
        int hudLives, hudScore;
    };
    const Case cases[] = {
        {"lives left", 2, false, 2, 4},
        {"last life", 0, true, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the scene left by the previous case before the next result is built.
        director().reset();
        Patient& patient = treated(PatientState::Lost, c.livesAfterLoss);
        EndGameScene& r = buildResult();
        EXPECT_EQ(presents(takeHostCalls()), 1);
        EXPECT_EQ(r.gameOver, c.gameOver);
        EXPECT_EQ(r.background->imagePath(), "EndGame/end_game_background_dead.png");
        EXPECT_FALSE(r.nurseBody) << "no nurse at a loss";
        EXPECT_EQ(static_cast<int>(lifeIcons("Common/life_alive.png").size()), c.hudLives);
        EXPECT_TRUE(findAll(r.hudLayer.get(), [&](engine::Node& n) {
                        return n.hasText() && n.text() == "Lives Saved: " + std::to_string(c.hudScore);
                    }).size() == 1);
        if (c.gameOver) {
            EXPECT_EQ(store().intForKey("lives", -1), 3) << "the reset is saved at once";
            EXPECT_EQ(store().intForKey("score", -1), 0);
            EXPECT_EQ(game().player->lives, 3);
        }

        engine::Size size = r.backgroundSize;
        engine::Ref<engine::Node> angel(findImage(r.background.get(), patient.getAngelImageName()));
        ASSERT_TRUE(angel);
        EXPECT_EQ(angel->position(), engine::Vec2(0.5f * size.width, 0.25f * size.height));
        EXPECT_FLOAT_EQ(angel->scale(), 2.0f);
        engine::Size body = angel->contentSize();
        engine::Node* left = findImage(angel.get(), "EndGame/wing_left.png");
        engine::Node* right = findImage(angel.get(), "EndGame/wing_right.png");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->zOrder(), -1);
        // The wing sits a tenth of its own width beyond the body: a body 100 wide and a wing 50
        // wide give x = 105.
        EXPECT_EQ(right->position().x, body.width + right->contentSize().width * 0.1f);
        // The Ref keeps the heart alive after the angel lets go of it, so that its parent can
        // still be read below.
        engine::Ref<engine::Node> heart(findImage(angel.get(), "Common/life_lost.png"));
        ASSERT_TRUE(heart);
        EXPECT_EQ(heart->position(), engine::Vec2(body.width * 0.5f, body.height * 0.55f));

        advance(0.05);
        EXPECT_GT(left->skewY(), 0.0f);
        EXPECT_LT(right->skewY(), 0.0f) << "the wings flap the opposite way";
        int oops = effectCount("Sounds/oops.wav");
        // The clock now stands at 2.02 s, just past the removal of the heart.
        advance(1.97);
        EXPECT_EQ(heart->parent(), nullptr) << "the heart goes after 2 s";
        EXPECT_EQ(effectCount("Sounds/oops.wav"), oops + 1);
        advance(1.0);
        EXPECT_GT(angel->position().y, 0.25f * size.height) << "after a 3 s pause the angel floats up";
        advance(5.9);
        // At 8.92 s a patient lost with lives left is still Lost, while the reset after the last
        // life has already sent him away.
        EXPECT_EQ(patient.state, c.gameOver ? PatientState::Away : PatientState::Lost);
        advance(0.1);
        EXPECT_EQ(patient.state, PatientState::Away);
        frame();
        if (!c.gameOver) {
            advance(2.05);
            EXPECT_TRUE(screenAs<WaitingRoomScene>());
            EXPECT_EQ(game().player->lives, 2);
            continue;
        }
        EXPECT_EQ(screenAs<EndGameScene>(), &r) << "the game-over panel stays";
        EXPECT_FALSE(r.hudLayer->pocketMenu->isEnabled());
        // Searches the whole screen, so a second dimming layer would be noticed too.
        auto dims = findAll(&r, [](engine::Node& n) { return dynamic_cast<engine::LayerColor*>(&n); });
        ASSERT_EQ(dims.size(), 1u);
        EXPECT_EQ(dims[0]->parent(), &r);
        EXPECT_EQ(dims[0]->opacity(), 100);
        engine::Node* panel = findImage(dims[0], "Common/lift_popup_background.png");
        ASSERT_TRUE(panel);
        EXPECT_TRUE(findImage(panel, "Common/game_over_failed.png"));
        advance(0.8);
        EXPECT_FLOAT_EQ(panel->scale(), 1.0f);
        // A long wait shows that the panel does not time out: the player has to close it.
        advance(20);
        EXPECT_EQ(screenAs<EndGameScene>(), &r);

        int clicks = effectCount("Sounds/btn_click.wav");
        tapNode(*findImage(panel, "Common/lift_cross_button.png"));
        EXPECT_EQ(effectCount("Sounds/btn_click.wav"), clicks + 2) << "the close button clicks, so does the fade";
        advance(2.05);
        EXPECT_TRUE(screenAs<MainMenuScene>());
    }
}

// The side panels beside the background are those of the picture on it: the dead hospital's
// after a loss, and only those.
TEST_F(EndGameSceneTest, TheSidePanelsMatchThePictureOfTheResult)
{
    const std::pair<PatientState, std::string> cases[] = {
        {PatientState::Cured, "EndGame/end_game_background_alive_sides.png"},
        {PatientState::Lost, "EndGame/end_game_background_dead_sides.png"},
    };
    for (const auto& [state, sides] : cases) {
        SCOPED_TRACE(sides);
        director().reset();
        treated(state, 2);
        EndGameScene& r = buildResult();
        // Matching the common ending finds side panels of either picture, so exactly two with the
        // right path means that none of the other kind is left.
        auto panels = findAll(r.background.get(),
                              [](engine::Node& n) { return n.imagePath().find("_sides.png") != std::string::npos; });
        ASSERT_EQ(panels.size(), 2u);
        for (engine::Node* panel : panels) EXPECT_EQ(panel->imagePath(), sides);
    }
}

}  // namespace
