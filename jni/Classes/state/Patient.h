#pragma once

#include "BaseItem.h"
#include "PatientState.h"
#include "engine/Geometry.h"

class Treatment;

/// One of the six children. `state` and `treatment` change during play; the rest is fixed.
class Patient : public BaseItem {
public:
    /// A patient who is `Away` and needs no treatment yet.
    static engine::Ref<Patient> create(const std::string& name, const std::string& imageName,
                                       engine::Vec2 injectionPoint);

    bool init(const std::string& name, const std::string& imageName, engine::Vec2 injectionPoint);

    virtual std::string getWaitingImageName() const;
    /// The bed shows the waiting picture.
    virtual std::string getBedImageName() const;
    virtual std::string getCelebImageName() const;
    virtual std::string getAngelImageName() const;
    virtual std::string getInjectionImageName() const;

    /// Where the injection mark goes, as fractions (0..1) of the injection picture's size.
    engine::Vec2 injectionPoint;
    PatientState state = PatientState::Away;
    /// The cure this patient needs; not owning (the shared treatments outlive every patient).
    Treatment* treatment = nullptr;
};
