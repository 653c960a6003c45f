/*
 * Draws the strip with the nurse's pockets, the score and the lives, all read from GameManager
 * when the parts are added. addHudBar comes first, since the pockets and the score are placed by
 * hudBar; addScores can follow later as a step of its own. Pocket i of the game belongs to
 * pocketItems[i], and addTreatmentToPocket relies on that when it changes the game's pocket and
 * then its picture.
 */
#include "HudLayer.h"

#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

#include <cstdio>
#include <string>

namespace {
constexpr engine::Color3B scoreColor{255, 0, 255};
constexpr int lifeIcons = 3;
constexpr float scorePoints = 15;  // at the reference width

std::string scoreText(int score)
{
    // The longest text is 13 characters and an int of up to 11, 25 bytes with the closing zero, so
    // 64 leave ample room.
    char text[64];
    std::snprintf(text, sizeof text, "Lives Saved: %i", score);
    return text;
}
}  // namespace

// Prepares the text for the score as it is and for one more. Font, size and alignment repeat those
// in addScores; change them together, or the text prepared here is not the one shown there.
void HudLayer::preloadScoreTexts(int score)
{
    for (int shown : {score, score + 1})
        engine::Label::preloadText(scoreText(shown), "Arial", GameManager::getWidthAdjustedPoint(scorePoints),
                                   engine::Size(), engine::TextHAlignment::Left, engine::TextVAlignment::Center);
}

engine::Ref<HudLayer> HudLayer::create(engine::Size size) { return engine::makeInitialised<HudLayer>(size); }

bool HudLayer::init(engine::Size size)
{
    if (!engine::Layer::init()) return false;
    // addHudBar places the strip by this size, so it must be set before.
    setContentSize(size);
    setPosition(0, 0);
    return true;
}

void HudLayer::addHudBar(bool withScores)
{
    engine::Size size = contentSize();
    hudBar = engine::Sprite::create("Common/hud_bar.png");
    engine::Size bar = hudBar->contentSize();
    // Top right, partly beyond the right and top edges.
    hudBar->setPosition(size.width - 0.75f * bar.width, size.height - 0.7f * bar.height);
    addChild(hudBar);
    addHudPockets();
    if (withScores) addScores();
}

void HudLayer::addHudPockets()
{
    GameManager& game = GameManager::sharedGameManager();
    engine::Size bar = hudBar->contentSize();
    // Starts the list afresh so that its indices match nursePockets again.
    pocketItems.clear();
    std::vector<engine::Ref<engine::MenuItem>> items;
    for (std::size_t i = 0; i < game.nursePockets.size(); ++i) {
        const NursePocket& pocket = *game.nursePockets[i];
        auto item = engine::MenuItemImage::create("Common/hud_pocket.png", "Common/hud_pocket.png",
                                                  [this](engine::MenuItem& sender) { onPocketClicked(sender); });
        // The tag is the pocket's index, which lets a handler tell from the sender which pocket
        // was clicked.
        item->setTag(static_cast<int>(i));
        // Evenly spaced in widths of the bar: 0.12, 0.31, 0.50 and so on.
        item->setPosition((0.12f + 0.19f * static_cast<float>(i)) * bar.width, 0.5f * bar.height);
        if (!pocket.isEmpty && pocket.treatment) {
            engine::Ref<engine::Sprite> content = engine::Sprite::create(pocket.treatment->getPocketImageName());
            engine::Size itemSize = item->contentSize();
            content->setPosition(itemSize.width * 0.5f, itemSize.height * 0.5f);
            item->addChild(content);
        }
        pocketItems.push_back(item);
        items.push_back(item);
    }
    pocketMenu = engine::Menu::create(items);
    // With the menu at the bar's origin, the items' positions count in the bar's own coordinates.
    pocketMenu->setPosition(0, 0);
    hudBar->addChild(pocketMenu, 1);
}

// Needs hudBar, so it goes after addHudBar. The label and the life icons are not kept in members:
// they show the values of this moment.
void HudLayer::addScores()
{
    GameManager& game = GameManager::sharedGameManager();
    engine::Size bar = hudBar->contentSize();
    engine::Ref<engine::Sprite> scoreBackground = engine::Sprite::create("Common/score_background.png");
    engine::Size score = scoreBackground->contentSize();
    scoreBackground->setPosition(hudBar->position().x + 0.19f * score.width, hudBar->position().y - 0.81f * bar.height);
    addChild(scoreBackground);

    engine::Ref<engine::Label> label = engine::Label::create(
        scoreText(static_cast<int>(game.player->score)), "Arial", GameManager::getWidthAdjustedPoint(scorePoints),
        engine::Size(), engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setColor(scoreColor);
    label->setPosition(0.57f * label->contentSize().width, 0.5f * score.height);
    scoreBackground->addChild(label);

    for (int i = 0; i < lifeIcons; ++i) {
        // Icon i is alive while lives is greater than i. With 2 lives, icons 0 and 1 are alive (2
        // and 1 are not below 1) and icon 2 is lost (0 is). More than three lives still show three
        // icons.
        bool lost = game.player->lives - i < 1;
        engine::Ref<engine::Sprite> life =
            engine::Sprite::create(lost ? "Common/life_lost.png" : "Common/life_alive.png");
        life->setPosition((0.67f + 0.13f * static_cast<float>(i)) * score.width, 0.5f * score.height);
        scoreBackground->addChild(life);
    }
}

// Uses the first empty pocket. When all are full the loop runs out and nothing changes, without a
// sound.
void HudLayer::addTreatmentToPocket(Treatment* treatment)
{
    if (!treatment) {
        engine::log("HUD: no treatment to put into a pocket; the pockets stay as they are");
        return;
    }
    GameManager& game = GameManager::sharedGameManager();
    for (std::size_t i = 0; i < game.nursePockets.size(); ++i) {
        NursePocket& pocket = *game.nursePockets[i];
        if (!pocket.isEmpty) continue;
        // The game's pocket is filled before anything is drawn, and even when the HUD has no item
        // for it, so the picture can lag behind the game but does not decide it.
        pocket.fill(*treatment);

        if (i < pocketItems.size()) {
            using namespace engine;
            MenuItemImage& item = *pocketItems[i];
            Ref<Sprite> content = Sprite::create(treatment->getPocketImageName());
            content->setPosition(item.contentSize().width * 0.5f, item.contentSize().height * 0.5f);
            // Starts at nothing so that the elastic scaling makes the treatment pop up in the
            // pocket.
            content->setScale(0);
            item.addChild(content);
            content->runAction(EaseElasticOut::create(ScaleTo::create(pocketGrowSeconds, 1.0f)));
            Ref<ParticleSystem> sparkles = ParticleSystem::create("Particles/sparkles.plist");
            sparkles->setPosition(content->contentSize().width, 0.5f * content->contentSize().height);
            content->addChild(sparkles);
        }
        SoundManager::sharedSoundManager().playInventoryDropSound();
        return;
    }
}

void HudLayer::removeTreatmentFromPocket(int index)
{
    GameManager& game = GameManager::sharedGameManager();
    // Valid indices run from 0 to the number of pockets less one. The sign is tested before the
    // cast to an unsigned type; any other index is logged and leaves the pockets alone.
    if (index < 0 || static_cast<std::size_t>(index) >= game.nursePockets.size()) {
        engine::log("HUD: there is no nurse pocket %d to empty", index);
        return;
    }
    NursePocket& pocket = *game.nursePockets[static_cast<std::size_t>(index)];
    pocket.clear();
}

void HudLayer::onPocketClicked(engine::MenuItem&) {}

void HudLayer::enableTouches(bool on)
{
    // There is no menu before addHudPockets; a call made earlier has no effect and is not
    // remembered.
    if (pocketMenu) pocketMenu->setEnabled(on);
}
