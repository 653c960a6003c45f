#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

/// Shows part of a sprite as a bar that fills with a percentage. The bar grows from
/// `midpoint` (a fraction of the size; (0, 1) is the top-left corner) along the axes that
/// `barChangeRate` names: a rate of 1 on an axis makes the shown part follow the percentage
/// there, 0 keeps that axis whole. Drawn with the sprite's texture; the sprite's colour and
/// opacity multiply this node's.
class ProgressTimer : public Node {
public:
    /// The one kind of progress node the game uses: a bar.
    enum class Type { Bar };

    /// A bar over `sprite` (which it keeps; the sprite is not added to the tree). Empty Ref if
    /// `sprite` is empty.
    static Ref<ProgressTimer> create(const Ref<Sprite>& sprite);
    bool initWithSprite(const Ref<Sprite>& sprite);
    const char* className() const override { return "ProgressTimer"; }
    std::string imagePath() const override { return sprite_ ? sprite_->imagePath() : std::string(); }

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    /// Shown part in percent, 0 to 100 (clamped).
    float percentage() const { return percentage_; }
    void setPercentage(float percent);
    /// Where the bar grows from, as a fraction of the size (each coordinate clamped to 0..1).
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);
    /// Per axis, how much the percentage shrinks the bar: 1 fully, 0 not at all (clamped to 0..1).
    Vec2 barChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate);
    /// The sprite drawn (not owning).
    Sprite* sprite() const { return sprite_.get(); }
    /// Replaces the sprite; the content size becomes the sprite's.
    void setSprite(const Ref<Sprite>& sprite);

    /// The part of the content rectangle shown now, in the node's own coordinates.
    Rect shownRect() const;
    void draw(Renderer& renderer, const VisitState& state) override;

protected:
    ProgressTimer() = default;

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
};

}  // namespace engine
