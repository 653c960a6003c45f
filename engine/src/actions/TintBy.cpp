/*
 * Shifts a node's colour by a signed amount per channel. Each update works from the colour found
 * at the start and not from the last one written, so rounding does not add up over the frames.
 */
#include "engine/TintBy.h"

#include "actions/ActionMath.h"
#include "engine/Node.h"

namespace engine {

Ref<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db)
{
    return makeInitialised<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db)
{
    dr_ = dr;
    dg_ = dg;
    db_ = db;
    return initWithDuration(duration);
}

Ref<Action> TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

Ref<Action> TintBy::reverse() const
{
    auto negate = [](int16_t v) { return static_cast<int16_t>(-static_cast<int>(v)); };
    return create(duration_, negate(dr_), negate(dg_), negate(db_));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->color();
}

void TintBy::update(float t)
{
    if (!target_) return;
    auto channel = [t](uint8_t from, int16_t delta) {
        // From 100 with a delta of -40, t = 0.5 gives 80. The sum can lie outside the range of a
        // byte until toChannel has turned it into a channel.
        return actionmath::toChannel(from + delta * static_cast<double>(t));
    };
    target_->setColor({channel(from_.r, dr_), channel(from_.g, dg_), channel(from_.b, db_)});
}

}  // namespace engine
