/*
 * Lets the player drag a dropper over a reddened eye until enough drops have landed. Choosing a
 * bottle in the picker sets the colour and builds the dropper; until then the touch handlers find
 * no dropper and do nothing. A drag over the eye calls dropIt, and the end of the drop's animation
 * calls droppedCallback, which fades the redness or reports the cure. The `ready` flag links the
 * two: it is false while a drop falls, so drops come one at a time.
 */
#include "EyeDropScene.h"

#include "TreatedPatient.h"
#include "engine/Actions.h"
#include "state/GameManager.h"

engine::Ref<engine::Scene> EyeDropScene::scene() { return sceneWith(create()); }

engine::Ref<EyeDropScene> EyeDropScene::create() { return engine::makeInitialised<EyeDropScene>(); }

bool EyeDropScene::init()
{
    if (!BaseScene::init()) return false;
    setBackground("Minigames/Eyecheckup/Background.png");
    ready = true;
    drops = 0;
    setupEye();
    showPopup();
    setTouchEnabled(true);
    return true;
}

void EyeDropScene::setupEye()
{
    using namespace engine;
    eye = Sprite::create(treatedPatientPicture("Patient/patient_%d_eye.png"));
    Size size = eye->contentSize();
    // Starts just outside the left edge and moves by its full width: an eye 400 wide goes from x
    // -200 to 200, so its left edge ends at 0. touchesMoved relies on this resting place.
    eye->setPosition(-size.width * 0.5f, backgroundSize.height * 0.5f);
    eye->runAction(MoveBy::create(slideSeconds, Vec2(size.width, 0)));
    background->addChild(eye);

    redEye = Sprite::create(treatedPatientPicture("Patient/patient_%d_red_eye.png"));
    redEye->setPosition(size.width * 0.5f, size.height * 0.5f);
    eye->addChild(redEye);
}

void EyeDropScene::showPopup()
{
    if (popup && popup->parent()) popup->removeFromParentWithAnimation();
    popup = PopupLayer::create(this, &EyeDropScene::eyeDropSelected, GameManager::sharedGameManager().eyeDrops);
    if (popup) addChild(popup, popupZOrder);
}

void EyeDropScene::eyeDropSelected(BaseItem* item)
{
    // The picker hands over a BaseItem; a null or an item of another type fails the cast and
    // changes nothing.
    auto* bottle = dynamic_cast<EyeDrops*>(item);
    if (!bottle) return;
    chosenEyeDrops = engine::Ref<EyeDrops>(bottle);
    dropColor = bottle->getColor();
    setupDropper();
}

void EyeDropScene::setupDropper()
{
    using namespace engine;
    // A second choice replaces the dropper but keeps `drops`, so progress is not lost. The new one
    // starts with tag 0 and must be picked up afresh.
    if (dropper) {
        dropper->removeAllChildren();
        dropper->removeFromParent();
    }
    dropper = Sprite::create("Minigames/Eyecheckup/Eye_drop/dropper_body.png");
    Size size = dropper->contentSize();
    dropper->setPosition(backgroundSize.width + size.width * 0.5f, backgroundSize.height * 0.7f);
    dropper->setTag(0);
    background->addChild(dropper);

    Vec2 spot(size.width * 0.2f, size.height * 0.25f);
    dropperLiquid = Sprite::create("Minigames/Eyecheckup/Eye_drop/dropper_white.png");
    dropperLiquid->setPosition(spot);
    // Just the liquid takes the colour of the bottle; the shade at the same spot keeps its own.
    dropperLiquid->setColor(dropColor);
    dropper->addChild(dropperLiquid);
    dropperShade = Sprite::create("Minigames/Eyecheckup/Eye_drop/dropper_shade.png");
    dropperShade->setPosition(spot);
    dropper->addChild(dropperShade);

    dropper->runAction(MoveBy::create(slideSeconds, Vec2(-size.width, 0)));
}

engine::Vec2 EyeDropScene::touchInBackground(const engine::TouchSet& touches) const
{
    return background->convertToNodeSpace(touches.front()->location);
}

void EyeDropScene::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || !dropper) return;
    engine::Vec2 point = touchInBackground(touches);
    if (!dropper->boundingBox().containsPoint(point)) return;
    dropper->setTag(draggedTag);
    // Keeps the dropper from jumping to the finger: held at (480, 390) while at (500, 400), the
    // offset is (20, 10), and a touch at (300, 300) puts it at (320, 310).
    dragOffset = dropper->position() - point;
}

void EyeDropScene::touchesMoved(const engine::TouchSet& touches)
{
    if (touches.empty() || !dropper || dropper->tag() != draggedTag) return;
    dropper->setPosition(touchInBackground(touches) + dragOffset);
    // The red eye's box is in the eye's coordinates, which are the background's once the eye
    // rests against the left edge (it is as tall as the background).
    if (ready && dropper->boundingBox().intersects(redEye->boundingBox())) {
        // Counted on release, not on landing. Since `ready` blocks a second release,
        // droppedCallback still sees the number of the drop that has just landed.
        ++drops;
        dropIt();
    }
}

void EyeDropScene::touchesEnded(const engine::TouchSet& touches)
{
    if (dropper && dropper->tag() == draggedTag) dropper->setTag(0);
}

void EyeDropScene::dropIt()
{
    using namespace engine;
    ready = false;
    Ref<Sprite> drop = Sprite::create("Minigames/Eyecheckup/Eye_drop/drop_white.png");
    Ref<Sprite> shade = Sprite::create("Minigames/Eyecheckup/Eye_drop/drop_shade.png");
    shade->setPosition(drop->contentSize().width * 0.5f, drop->contentSize().height * 0.5f);
    drop->addChild(shade);

    Size size = dropper->contentSize();
    // The lower left corner of the dropper. The drop is a child of the background, so it falls
    // straight even if the dropper is dragged on.
    drop->setPosition(dropper->position().x - size.width * 0.5f, dropper->position().y - size.height * 0.5f);
    drop->setColor(dropColor);
    drop->setScale(0);
    background->addChild(drop);
    // The spawn lasts as long as its longer part, the fall of 1.3 s; the growth is done after 1 s.
    // The callback therefore comes 1.3 s after the release.
    drop->runAction(Sequence::create(
        Spawn::create(MoveBy::create(dropFallSeconds, Vec2(0, -GameManager::getHeightAdjustedPoint(40))),
                      EaseBounceOut::create(ScaleTo::create(dropGrowSeconds, 1.0f))),
        CallFuncN::create([this](Node* landed) { droppedCallback(landed); })));
}

void EyeDropScene::droppedCallback(engine::Node* drop)
{
    using namespace engine;
    if (drop) drop->removeFromParent(true);
    ready = true;
    // The first landing fades the redness to opacity 150 and the second to 0; the third changes
    // nothing on screen.
    if (drops == 1) redEye->runAction(FadeTo::create(fadeSeconds, 150));
    if (drops == 2) redEye->runAction(FadeTo::create(fadeSeconds, 0));
    if (drops >= dropsNeeded) updatePatientState(true);
}
