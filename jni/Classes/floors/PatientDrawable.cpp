/*
 * Builds the sprites that show one patient waiting or in bed and hangs picture bubbles on them. A
 * drawable is first created for a patient, then a setter builds the waiting or bed sprite, and
 * after that the matching bubble can be shown, because it becomes a child of that sprite. A bubble
 * request that comes too early, or for a patient with no treatment, is logged and dropped.
 */
#include "PatientDrawable.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "state/GameManager.h"
#include "state/Patient.h"
#include "state/Treatment.h"

#include <cassert>

namespace {

// The bubbles sit at the top right of the patient's picture.
engine::Vec2 bubbleSpot(const engine::Sprite& patientSprite)
{
    // Both factors are a little over 1, so the spot lies just outside the corner: a picture of 200
    // by 300 gives (220, 330). The point is in the sprite's own coordinates, so the bubble has to
    // be added as its child.
    engine::Size size = patientSprite.contentSize();
    return {1.1f * size.width, 1.1f * size.height};
}

}  // namespace

engine::Ref<PatientDrawable> PatientDrawable::create(Patient* patient)
{
    return engine::makeInitialised<PatientDrawable>(patient);
}

bool PatientDrawable::init(Patient* patient)
{
    this->patient = patient;
    return true;
}

void PatientDrawable::setWaitingSprite()
{
    assert(patient && seat && "setWaitingSprite needs a patient on a seat");
    // The assert vanishes in builds with NDEBUG; this check then keeps a free seat, whose patient
    // is null, from being dereferenced.
    if (!patient || !seat) return;
    using namespace engine;
    waitingSprite = Sprite::create(patient->getWaitingImageName());
    waitingSprite->setPosition(seat->position().x, seat->position().y + GameManager::getHeightAdjustedPoint(50));
    waitingSprite->setZOrder(seat->zOrder());
    // ScaleTo starts from the current scale, so the sprite has to be at 0 first for the growth to
    // show.
    waitingSprite->setScale(0);
    waitingSprite->runAction(EaseElasticOut::create(ScaleTo::create(popSeconds, 1.0f)));
}

void PatientDrawable::setWaitingSprite(engine::Vec2 point)
{
    assert(patient && "setWaitingSprite needs a patient");
    if (!patient) return;
    waitingSprite = engine::Sprite::create(patient->getWaitingImageName());
    waitingSprite->setPosition(point);
}

void PatientDrawable::setBedSprite(engine::Vec2 point)
{
    assert(patient && "setBedSprite needs a patient");
    if (!patient) return;
    bedSprite = engine::Sprite::create(patient->getBedImageName());
    bedSprite->setPosition(point);
}

void PatientDrawable::showDiseaseBubble()
{
    if (!waitingSprite || !patient || !patient->treatment) {
        engine::log("Floors: no illness bubble without a seated patient who needs a treatment");
        return;
    }
    using namespace engine;
    Ref<Sprite> bubble = Sprite::create(patient->treatment->getDiseaseImageName());
    bubble->setPosition(bubbleSpot(*waitingSprite));
    // The bubble lasts about 1.5 s on the sprite: 0.5 s for the scaling, then 1 s for the fade,
    // and then the callback takes it off.
    waitingSprite->addChild(bubble);
    // The bubble's end may come after the floor has let go of this drawable.
    bubble->runAction(Sequence::create(
        EaseElasticOut::create(ScaleTo::create(popSeconds, 1.0f)), FadeOut::create(bubbleFadeSeconds),
        CallFuncN::create([self = Ref<PatientDrawable>(this)](Node* node) { self->removeBubble(node); })));
}

void PatientDrawable::showTreatmentBubble()
{
    if (!bedSprite || !patient || !patient->treatment) {
        engine::log("Floors: no treatment bubble without a patient in bed who needs a treatment");
        return;
    }
    engine::Ref<engine::Sprite> bubble = engine::Sprite::create(patient->treatment->getInGameImageName());
    bubble->setPosition(bubbleSpot(*bedSprite));
    bedSprite->addChild(bubble);
}

void PatientDrawable::removeBubble(engine::Node* bubble)
{
    if (bubble) bubble->removeFromParent(true);
}
