/*
 * Composes the action that carries a treatment picture to the nurse. Turning and moving run side
 * by side, and the arrival callback hangs on the move alone.
 */
#include "TreatmentFlight.h"

#include "engine/Actions.h"
#include "state/GameManager.h"

namespace {
constexpr float turnSeconds = 0.5f;
constexpr float turnDegrees = 120.0f;
// How far above the nurse's centre the treatment lands, in layout points.
constexpr float landingRise = 50.0f;
}  // namespace

engine::Ref<engine::Action> treatmentFlight(const engine::Node& nurse, float seconds,
                                            std::function<void(engine::Node*)> arrived)
{
    using namespace engine;
    const Vec2 destination(nurse.position().x, nurse.position().y + GameManager::getHeightAdjustedPoint(landingRise));
    // The three turns take 1.5 s together and pass through 120, 0 and -120 degrees. With a flight
    // of 2.5 s the picture keeps its last tilt for the final second.
    return Spawn::create(Sequence::create(RotateBy::create(turnSeconds, turnDegrees),
                                          RotateBy::create(turnSeconds, -turnDegrees),
                                          RotateBy::create(turnSeconds, -turnDegrees)),
                         Sequence::create(MoveTo::create(seconds, destination), CallFuncN::create(std::move(arrived))));
}
