#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

/// Adds (`dr`, `dg`, `db`) to the target's colour over the duration; each channel stays within
/// [0, 255] (a white node tinted by +200 green stays white).
class TintBy : public ActionInterval {
public:
    /// Adds `dr`, `dg`, `db` to the colour channels in `duration` seconds.
    static Ref<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);

    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    Ref<Action> clone() const override;
    /// A tint by the negated amounts.
    Ref<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

}  // namespace engine
