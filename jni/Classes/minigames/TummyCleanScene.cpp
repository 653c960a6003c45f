/*
 * Hides germs under a darkness texture that is redrawn with a hole wherever the player drags it. A
 * move shifts hole and crosshair together and then looks for a covered germ; a find turns touches
 * off, plays the lock-on and ends in enableTouch, which either hands control back or finishes the
 * game. The list of germs not yet found drives this: a found germ leaves it at once, and an empty
 * list means the tummy is clean.
 */
#include "TummyCleanScene.h"

#include "AlooBacteria.h"
#include "BlueBacteria.h"
#include "GreenBacteria.h"
#include "RedBacteria.h"
#include "SleepyBacteria.h"
#include "engine/Actions.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

namespace {
constexpr const char* tummyPicture = "Minigames/PillMaze/background.png";
constexpr int darknessZOrder = 1;
constexpr int crosshairZOrder = 3;
constexpr int spotRows = 4;
constexpr int spotsPerRow = 4;
constexpr float spotNudge = 20;

engine::Ref<Bacteria> makeBacterium(uint32_t kind, engine::Vec2 spot)
{
    switch (kind) {
    case 0: return AlooBacteria::create(spot);
    case 1: return BlueBacteria::create(spot);
    case 2: return GreenBacteria::create(spot);
    case 3: return RedBacteria::create(spot);
    default: return SleepyBacteria::create(spot);
    }
}
}  // namespace

engine::Ref<engine::Scene> TummyCleanScene::scene() { return sceneWith(create()); }

engine::Ref<TummyCleanScene> TummyCleanScene::create() { return engine::makeInitialised<TummyCleanScene>(); }

bool TummyCleanScene::init()
{
    if (!BaseScene::init()) return false;
    setBackground(tummyPicture);
    // The lists are cleared before generatePoints fills the spots, and the spots must exist before
    // addBacterias draws from them.
    setDefaultValues();
    setBlackLayer();
    generatePoints();
    addBacterias();
    addExitButton();
    schedule(
        "playLaugh", [this](float) { playLaugh(); }, laughSeconds);
    SoundManager::sharedSoundManager().playTummyBG();
    return true;
}

void TummyCleanScene::setDefaultValues()
{
    holeGripOffset = crosshairGripOffset = engine::Vec2();
    hidingSpots.clear();
    hidingSpots.reserve(24);
    bacteria.clear();
}

void TummyCleanScene::setBlackLayer()
{
    using namespace engine;
    const float w = backgroundSize.width, h = backgroundSize.height;
    const Vec2 centre(w * 0.5f, h * 0.5f);

    // The texture has the background's size and is centred on it, so a position in background also
    // serves for what is drawn into the texture.
    darknessLayer = RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    darknessLayer->setPosition(centre);
    background->addChild(darknessLayer, darknessZOrder);

    // Where the hole's picture is clear, (zero, source alpha) leaves nothing of the darkness.
    hole = Sprite::create("Minigames/TummyClean/Black_Hole.png");
    hole->setPosition(centre);
    // What remains is the darkness times the hole picture's alpha: 0 clears it, 0.5 leaves half
    // and 1 keeps it all, which gives the hole a soft edge where the alpha is graded.
    hole->setBlendFunc({blend::zero, blend::srcAlpha});
    darknessPicture = Sprite::create(tummyPicture);
    darknessPicture->setPosition(centre);
    darknessPicture->setColor({0, 0, 0});

    crosshair = Sprite::create("Minigames/TummyClean/crosshair_outer.png");
    crosshair->setPosition(centre);
    background->addChild(crosshair, crosshairZOrder);
    Size cross = crosshair->contentSize();
    crosshairCentre = Sprite::create("Minigames/TummyClean/crosshair_inner.png");
    crosshairCentre->setPosition(cross.width * 0.5f, cross.height * 0.5f);
    crosshairCentre->setVisible(false);
    crosshair->addChild(crosshairCentre);
    arrow = Sprite::create("Minigames/TummyClean/yellow_arrow.png");
    arrow->setPosition(cross.width * 0.5f, cross.height * 0.5f);
    arrow->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.7f), ScaleTo::create(0.5f, 0.9f))));
    crosshair->addChild(arrow);

    setTouchEnabled(true);
    updateBlackLayer();
}

void TummyCleanScene::generatePoints()
{
    using namespace engine;
    const float w = backgroundSize.width, h = backgroundSize.height;
    // The layer is fully transparent and serves as a coordinate frame for the spots.
    Ref<LayerColor> area = LayerColor::create({0, 0, 255, 0}, {w * 0.85f, h * 0.75f});
    area->setIgnoreAnchorPointForPosition(false);
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(w * 0.5f, h * 0.5f);
    background->addChild(area, 0, searchAreaTag);

    Size size = area->contentSize();
    AffineTransform toBackground = area->nodeToParentTransform();
    for (int row = 0; row < spotRows; ++row) {
        // Rows lie at 1.0, 0.7, 0.4 and 0.1 of the area's height, and the top row is shifted right
        // by 0.15 of its width. On a background of 1000 by 800 the area is 850 by 600 with its
        // corner at (75, 100), so the first spot of the second row, (0, 420), becomes (75, 520).
        float y = size.height - 0.3f * static_cast<float>(row) * size.height;
        float x = row == 0 ? size.width * 0.15f : 0.0f;
        for (int column = 0; column < spotsPerRow; ++column, x += size.width * 0.25f)
            hidingSpots.push_back(toBackground.apply(Vec2(x, y)));
    }
}

engine::Vec2 TummyCleanScene::getRandomPoint()
{
    using namespace engine;
    if (hidingSpots.empty()) return {};
    std::size_t index = random32() % hidingSpots.size();
    Vec2 spot = hidingSpots[index];
    // The spot is taken out of the list so that no two germs get the same one; ten germs use ten
    // of the sixteen.
    hidingSpots.erase(hidingSpots.begin() + static_cast<std::ptrdiff_t>(index));
    Vec2 nudge(GameManager::getWidthAdjustedPoint(spotNudge), GameManager::getHeightAdjustedPoint(spotNudge));
    // One random bit chooses between right and down or left and up.
    if (random32() & 1u) return spot + Vec2(nudge.x, -nudge.y);
    return spot + Vec2(-nudge.x, nudge.y);
}

void TummyCleanScene::addBacterias()
{
    for (int i = 0; i < bacteriaCount; ++i) {
        uint32_t kind = engine::random32() % 5;
        engine::Ref<Bacteria> germ = makeBacterium(kind, getRandomPoint());
        // A germ that could not be made is left out of the list, so the game can still be finished
        // without it.
        if (!germ) continue;
        germ->playIdleAnimation();
        background->addChild(germ->containerNode());
        bacteria.push_back(germ);
    }
}

void TummyCleanScene::updateBlackLayer()
{
    if (!darknessLayer) return;
    // The darkness has to be drawn first, because the hole's blend works on what is already in the
    // texture; in the other order the darkness would cover the hole.
    darknessLayer->begin();
    darknessLayer->drawNode(*darknessPicture);
    darknessLayer->drawNode(*hole);
    darknessLayer->end();
}

void TummyCleanScene::touchesBegan(const engine::TouchSet& touches)
{
    if (!touches.empty()) {
        engine::Vec2 touch = background->convertToNodeSpace(touches.front()->location);
        if (darknessPicture->boundingBox().containsPoint(touch)) {
            darknessPicture->setTag(draggingTag);
            // The distance to the finger is kept so that the hole does not jump to it. With the
            // hole at (500, 400) and a touch at (450, 380) the offset is (50, 20), and a move to
            // (470, 380) puts the hole at (520, 400).
            holeGripOffset = hole->position() - touch;
            crosshairGripOffset = crosshair->position() - touch;
        }
    }
    updateBlackLayer();
}

void TummyCleanScene::touchesMoved(const engine::TouchSet& touches)
{
    if (!touches.empty() && darknessPicture->tag() == draggingTag) {
        engine::Vec2 touch = background->convertToNodeSpace(touches.front()->location);
        hole->setPosition(touch + holeGripOffset);
        crosshair->setPosition(touch + crosshairGripOffset);
        checkCollisions();
    }
    // The redraw comes after checkCollisions, so it also shows the hole where a lock-on has just
    // moved it.
    updateBlackLayer();
}

void TummyCleanScene::touchesEnded(const engine::TouchSet& touches)
{
    if (darknessPicture->tag() == draggingTag) darknessPicture->setTag(0);
}

void TummyCleanScene::checkCollisions()
{
    engine::Rect sight = crosshair->boundingBox();
    for (auto it = bacteria.begin(); it != bacteria.end(); ++it) {
        if (!sight.containsPoint((*it)->returnCollisionRect().origin)) continue;
        currentBacterium = *it;
        focusBacteria();
        // Gone from the list before the next move, so that it can never be found twice.
        bacteria.erase(it);
        // The erase has made the iterator invalid, so the loop must end here; currentBacterium
        // still holds the germ.
        return;
    }
}

void TummyCleanScene::focusBacteria()
{
    if (!currentBacterium || !currentBacterium->alive) return;
    // Touches stay off until enableTouch at the end of the lock-on, so that a drag cannot pull the
    // hole away or find a second germ meanwhile.
    setTouchEnabled(false);
    hole->setPosition(currentBacterium->position);
    crosshair->setPosition(hole->position());
    playFocusAnimation();
}

void TummyCleanScene::playFocusAnimation()
{
    using namespace engine;
    // The callback holds its own reference, so the germ outlives its removal from the list. The
    // two rotations and the blinking take 1.2 seconds before it dies.
    Ref<Bacteria> target = currentBacterium;
    crosshairCentre->runAction(Sequence::create(Show::create(), CallFunc::create([this] { playFocusSound(); }),
                                                RotateTo::create(0.5f, 180), RotateTo::create(0.2f, -90),
                                                Blink::create(0.5f, 2),
                                                CallFunc::create([target] { target->playDeathAnimation(); }),
                                                Hide::create(), CallFunc::create([this] { enableTouch(); })));
}

void TummyCleanScene::playFocusSound() { SoundManager::sharedSoundManager().playTargetAcquired(); }

void TummyCleanScene::enableTouch()
{
    using namespace engine;
    // The germ just locked on has already left the list, so an empty list means it was the last
    // one. Touches then stay off while the sparkles play and the result waits for its 3 seconds.
    if (!bacteria.empty()) {
        setTouchEnabled(true);
        return;
    }
    const float w = backgroundSize.width, h = backgroundSize.height;
    Ref<ParticleSystem> sparkles = ParticleSystem::create("Particles/tummySparkles.plist");
    sparkles->setPosition(w * 0.5f, h * 0.5f);
    background->addChild(sparkles);
    if (darknessLayer) {
        darknessLayer->removeFromParent(true);
        // A null darknessLayer makes any later updateBlackLayer do nothing.
        darknessLayer.reset();
    }
    SoundManager::sharedSoundManager().playShimmer();
    scheduleOnce(
        "gotoNextScene", [this](float) { gotoNextScene(); }, cleanToResultSeconds);
}

void TummyCleanScene::playLaugh() { SoundManager::sharedSoundManager().playLaugh(); }

void TummyCleanScene::gotoNextScene() { updatePatientState(true); }
