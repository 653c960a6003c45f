#pragma once

#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

#include <vector>

class Treatment;

/// The HUD strip of a floor: the five nurse pockets, the "Lives Saved" score and three life
/// icons. Built from the game manager's records once per floor; score and lives are not
/// refreshed while the floor is shown (they only change between floors).
class HudLayer : public engine::Layer {
public:
    /// A layer of content size `size` (the floor's background size) at (0, 0).
    static engine::Ref<HudLayer> create(engine::Size size);
    bool init(engine::Size size);

    /// Has the score texts that a HUD built next may show drawn ahead (engine::Label::
    /// preloadText): after a mini-game, `score` when the patient is lost and one more when cured.
    static void preloadScoreTexts(int score);

    /// Places the strip, then the pockets, then the score and lives; without `withScores` the
    /// caller adds those later with addScores.
    void addHudBar(bool withScores = true);
    void addHudPockets();
    void addScores();
    /// Puts `treatment` into the first empty pocket and pops its picture in with sparkles and
    /// the inventory sound; with no empty pocket nothing changes.
    void addTreatmentToPocket(Treatment* treatment);
    /// Empties pocket `index`; its picture stays (the ward leaves for the mini-game at once).
    void removeTreatmentFromPocket(int index);
    /// A pocket button was tapped: pockets are for show only.
    void onPocketClicked(engine::MenuItem& item);
    /// Switches the pocket buttons on or off; the floors call it with their own touch switch.
    virtual void enableTouches(bool on);

    /// Seconds the picture of a new pocket treatment takes to grow in.
    static constexpr float pocketGrowSeconds = 0.75f;

    engine::Ref<engine::Menu> pocketMenu;
    engine::Ref<engine::Sprite> hudBar;
    /// Button i shows nurse pocket i of the game manager's `nursePockets`.
    std::vector<engine::Ref<engine::MenuItemImage>> pocketItems;
};
