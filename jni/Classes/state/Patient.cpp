/*
 * Sets up a patient record with its injection point and starting state, and forms its pictures
 * from path patterns that differ in their suffix.
 */
#include "Patient.h"

engine::Ref<Patient> Patient::create(const std::string& name, const std::string& imageName, engine::Vec2 injectionPoint)
{
    return engine::makeInitialised<Patient>(name, imageName, injectionPoint);
}

bool Patient::init(const std::string& name, const std::string& imageName, engine::Vec2 injectionPoint)
{
    if (!BaseItem::init(name, imageName)) return false;
    this->injectionPoint = injectionPoint;
    // Set here as well as in the field defaults, so a repeated init also brings the patient back
    // to `Away` with no treatment.
    state = PatientState::Away;
    treatment = nullptr;
    return true;
}

std::string Patient::getWaitingImageName() const { return imagePath("Patient/%s_waiting.png"); }
std::string Patient::getBedImageName() const { return imagePath("Patient/%s_waiting.png"); }
std::string Patient::getCelebImageName() const { return imagePath("Patient/%s_celeb.png"); }
std::string Patient::getAngelImageName() const { return imagePath("Patient/%s_angel.png"); }
std::string Patient::getInjectionImageName() const { return imagePath("Patient/%s_inject.png"); }
