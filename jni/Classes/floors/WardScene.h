#pragma once

#include "FloorScene.h"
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
///
/// A treatment: idle -> the nurse walks to the touched bed (2 s) -> she looks (1.5 s) -> either
/// the first pocket holding the patient's treatment is emptied and the mini-game opens, or she
/// walks home with the touches back on and the help bar sends the player to the lab. Touches,
/// the lift and the HUD are off from the touch until the end of the look.
class WardScene : public FloorScene {
public:
    bool init() override { return init(Build::AtOnce); }
    bool init(Build build);
    /// The three beds, and every patient of this ward laid into them from the left.
    void addPatients();

    /// A touch on a patient in bed sends the nurse there; only the first touch counts.
    void touchesBegan(const engine::TouchSet& touches) override;
    /// The nurse reached the selected bed: a look, then treatPatient.
    void checkPatient() override;
    /// Uses the first pocket that holds the selected patient's treatment and opens its
    /// mini-game; without one the nurse walks home and the help bar says what to do.
    void treatPatient();
    /// The first pocket holding `treatment`, or -1.
    static int pocketWith(const Treatment& treatment);

    const WardLayout& layout() const { return layout_; }

    static constexpr int beds = 3;
    static constexpr int bedBackZOrder = 10;
    static constexpr int patientZOrder = 10;
    static constexpr int bedFrontZOrder = 11;
    static constexpr float lookSeconds = 1.5f;

    /// Index in `bedPatients` of the patient being treated; -1 while no treatment runs.
    int selectedBed = -1;
    /// One record per patient lying in this ward, in the order of the game manager's patients.
    std::vector<engine::Ref<PatientDrawable>> bedPatients;

protected:
    explicit WardScene(const WardLayout& layout) : layout_(layout) {}

    /// The lift call box with the beds and their patients; then the nurse. Who lies in the ward
    /// does not change during a ride: only this floor's treatments and the waiting room's
    /// admissions move patients, with the lift's touches off.
    std::vector<std::function<void()>> contentSteps() override;

private:
    const WardLayout& layout_;
};
