#pragma once

#include "FloorScene.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

#include <string>

/// The top floor, "Lab", where the nurse fills her pockets with treatments. Six treatment
/// buttons bob on the front table; a touched one flies to the nurse (2 s, every touch off)
/// and drops into the first empty pocket of the HUD. She stands by the table and does not walk.
class LabScene : public FloorScene {
public:
    /// A new screen holding one new lab.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<LabScene> create(Build build = Build::AtOnce);

    bool init() override { return init(Build::AtOnce); }
    bool init(Build build);
    /// The front table and the six treatment buttons with their idle animations.
    void addLabTools();
    /// The button of treatment `index` of the game manager's treatments, tagged `index`.
    engine::Ref<engine::MenuItemImage> getLabButton(int index);
    /// A treatment button was touched: it flies to the nurse, or the help bar says the pockets
    /// are full.
    void onTreatmentSelected(engine::MenuItem& item);
    /// The flying picture reached the nurse: it goes, the treatment drops into a pocket.
    void treatmentMovedToPocket(engine::Node* node);

    /// The lab menu, the floor's touches, the lift's and the HUD's, together.
    void enableTouches(bool on) override;

    /// Where the nurse stands in the lab, as fractions of the background size.
    static constexpr engine::Vec2 nurseSpot{0.26f, 0.62f};
    static constexpr float flightSeconds = 2.0f;
    static constexpr int flyingTreatmentZOrder = 13;
    static inline const std::string pocketsFullText = "Nurse Pockets are FULL\nGo to Ward to Use Tools";

    /// Index in the game manager's treatments of the treatment touched last.
    int selectedTreatment = 0;
    /// Holds the six treatment buttons.
    engine::Ref<engine::Menu> labMenu;

protected:
    /// The lift call box with the nurse at her lab spot; then the lab tools.
    std::vector<std::function<void()>> contentSteps() override;
};
