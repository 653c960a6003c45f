#pragma once

#include "BaseGameScene.h"
#include "PatientDrawable.h"
#include "state/PatientState.h"

#include <vector>

/// What tells the two wards apart: their floor, the state of their patients and their pictures.
struct WardLayout {
    const char* floorName;
    PatientState patientState;
    const char* background;
    const char* bedBack;
    const char* bedFront;
};

/// The shape the twin wards share: three beds, the ward's patients in them in patient-list
/// order, the nurse, the lift, the HUD and the HUD menu. Ward1Scene and Ward2Scene give it
/// their layout.
class WardScene : public BaseGameScene {
public:
    bool init() override;
    /// The lift call box, the beds with their patients, and the nurse.
    void setContents();
    /// The three beds, and every patient of this ward laid into them from the left.
    void addPatients();

    void enableTouches(bool on) override;
    void onLiftOpened() override;
    void onLiftSelectionClosed() override;
    void onLiftStarted() override;

    const WardLayout& layout() const { return layout_; }

    static constexpr int beds = 3;
    static constexpr int bedBackZOrder = 10;
    static constexpr int patientZOrder = 10;
    static constexpr int bedFrontZOrder = 11;

    /// Index in `bedPatients` of the patient being treated.
    int selectedBed = 0;
    /// One record per patient lying in this ward, in the order of the game manager's patients.
    std::vector<engine::Ref<PatientDrawable>> bedPatients;

protected:
    explicit WardScene(const WardLayout& layout) : layout_(layout) {}

private:
    const WardLayout& layout_;
};
