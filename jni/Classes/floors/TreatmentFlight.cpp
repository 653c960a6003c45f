#include "TreatmentFlight.h"

#include "engine/Actions.h"

namespace {
constexpr float turnSeconds = 0.5f;
constexpr float turnDegrees = 120.0f;
}  // namespace

engine::Ref<engine::Action> treatmentFlight(engine::Vec2 destination, float seconds,
                                            std::function<void(engine::Node*)> arrived)
{
    using namespace engine;
    return Spawn::create(Sequence::create(RotateBy::create(turnSeconds, turnDegrees),
                                          RotateBy::create(turnSeconds, -turnDegrees),
                                          RotateBy::create(turnSeconds, -turnDegrees)),
                         Sequence::create(MoveTo::create(seconds, destination), CallFuncN::create(std::move(arrived))));
}
