#pragma once

#include "BaseItem.h"

/// One of the six cures; its `name` decides the mini-game that gives it.
class Treatment : public BaseItem {
public:
    static engine::Ref<Treatment> create(const std::string& name, const std::string& imageName, float labButtonX,
                                         float labButtonY);

    bool init(const std::string& name, const std::string& imageName, float labButtonX, float labButtonY);

    /// The illness bubble and the flying treatment.
    std::string getInGameImageName() const override;
    virtual std::string getLabImageName() const;
    std::string getPocketImageName() const;
    std::string getDiseaseImageName() const;

    /// Centre of the treatment's Lab button, as fractions of the Lab background's width and height.
    float labButtonX = 0;
    float labButtonY = 0;
};
