/*
 * Lays out a ward and turns a touch on a patient into a treatment. touchesBegan picks the bed and
 * sends the nurse, checkPatient makes her pause, and treatPatient either empties a pocket and
 * opens the mini-game or sends her home. selectedBed carries the choice through these steps, so
 * the order of bedPatients must not change in between.
 */
#include "WardScene.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "state/GameManager.h"

bool WardScene::init(Build build)
{
    if (!BaseGameScene::init()) return false;
    selectedBed = -1;
    // addPatients only appends, so records left over here would shift the bed indices.
    bedPatients.clear();
    buildFloor(build, layout_.background, StripOrder::LiftThenHud);
    return true;
}

std::vector<std::function<void()>> WardScene::contentSteps()
{
    return {[this] {
                addLiftCallBox();
                addPatients();
            },
            [this] { addNurse(); }};
}

void WardScene::addPatients()
{
    using namespace engine;
    Size size = backgroundSize;
    for (int i = 0; i < beds; ++i) {
        // Bed centres fall at 0.365, 0.58 and 0.795 of the background width.
        Vec2 spot((0.365f + 0.215f * static_cast<float>(i)) * size.width, 0.4f * size.height);
        Ref<Sprite> back = Sprite::create(layout_.bedBack);
        back->setPosition(spot);
        background->addChild(back, bedBackZOrder);
        Ref<Sprite> front = Sprite::create(layout_.bedFront);
        front->setPosition(spot);
        background->addChild(front, bedFrontZOrder);
    }

    int n = 0;
    for (const Ref<Patient>& patient : GameManager::sharedGameManager().patients) {
        if (patient->state != layout_.patientState) continue;
        // The fourth patient of this ward ends the loop, so the message is logged once however
        // many more follow.
        if (n >= beds) {
            engine::log("Floors: more than %d patients in %s; the others are not shown", beds, layout_.floorName);
            break;
        }
        Ref<PatientDrawable> drawable = PatientDrawable::create(patient.get());
        bedPatients.push_back(drawable);
        drawable->setBedSprite(Vec2((0.366f + 0.22f * static_cast<float>(n)) * size.width, 0.47f * size.height));
        drawable->showTreatmentBubble();
        // Patients share z-order 10 with the bed backs and lie over them because they are added
        // later; the bed fronts at 11 cover both.
        background->addChild(drawable->bedSprite, patientZOrder);
        ++n;
    }
}

void WardScene::touchesBegan(const engine::TouchSet& touches)
{
    if (touches.empty() || !background) return;
    engine::Vec2 point = background->convertToNodeSpace(touches.front()->location);
    for (std::size_t i = 0; i < bedPatients.size(); ++i) {
        const PatientDrawable& bed = *bedPatients[i];
        if (!bed.bedSprite || !bed.bedSprite->boundingBox().containsPoint(point)) continue;
        // Touches go off before the nurse sets out, so a second touch cannot change selectedBed
        // while she walks.
        enableTouches(false);
        selectedBed = static_cast<int>(i);
        // A patient she can treat: the intro is decoded while she walks there and looks.
        if (bed.patient && bed.patient->treatment && pocketWith(*bed.patient->treatment) >= 0)
            preloadMiniGame(*bed.patient->treatment);
        engine::Vec2 patient = bed.bedSprite->position();
        engine::Size nurse = nurseBody->contentSize();
        moveNurse({patient.x - nurse.width * 0.6f, patient.y - nurse.height * 0.2f}, true);
        return;
    }
}

void WardScene::checkPatient()
{
    using namespace engine;
    // A move by nothing serves as the 1.5 s pause before the callback.
    nurseBody->runAction(
        Sequence::create(MoveBy::create(lookSeconds, Vec2(0, 0)), CallFunc::create([this] { treatPatient(); })));
}

void WardScene::treatPatient()
{
    if (selectedBed < 0 || static_cast<std::size_t>(selectedBed) >= bedPatients.size()) return;
    // This reference keeps the record alive after it is erased from the list below.
    engine::Ref<PatientDrawable> bed = bedPatients[static_cast<std::size_t>(selectedBed)];
    Patient* patient = bed->patient;
    // A missing patient or treatment gives -1 too, and so ends like an empty-handed nurse.
    if (int pocket = patient && patient->treatment ? pocketWith(*patient->treatment) : -1; pocket >= 0) {
        hudLayer->removeTreatmentFromPocket(pocket);
        patient->state = PatientState::InTreatment;
        if (bed->bedSprite) bed->bedSprite->removeFromParent(true);
        // Later records move down one place: with bed 0 erased, the former record 1 becomes 0. The
        // old index is therefore dropped at once.
        bedPatients.erase(bedPatients.begin() + selectedBed);
        selectedBed = -1;
        startMiniGame(*patient->treatment);
        return;
    }
    selectedBed = -1;
    moveNurse(nurseHomePosition(), false);
    enableTouches(true);
    showHelp("Do not have Tool\nGo to Lab to Get Tools");
}

int WardScene::pocketWith(const Treatment& treatment)
{
    GameManager& game = GameManager::sharedGameManager();
    for (std::size_t i = 0; i < game.nursePockets.size(); ++i) {
        const NursePocket& pocket = *game.nursePockets[i];
        // Treatments are matched by name, so the pocket may hold a different object than the
        // patient does.
        if (!pocket.isEmpty && pocket.treatment && pocket.treatment->name == treatment.name) return static_cast<int>(i);
    }
    return -1;
}
