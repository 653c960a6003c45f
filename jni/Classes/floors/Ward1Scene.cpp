/*
 * Gives WardScene the floor name, patient state and pictures of Ward 1; the constant has static
 * storage because the base keeps only a reference.
 */
#include "Ward1Scene.h"

namespace {
constexpr WardLayout ward1Layout{"Ward 1", PatientState::InWard1, "2_Ward1/ward1_background.png",
                                 "2_Ward1/bed_back.png", "2_Ward1/bed_front.png"};
}  // namespace

engine::Ref<engine::Scene> Ward1Scene::scene() { return sceneWith(create()); }

engine::Ref<Ward1Scene> Ward1Scene::create(Build build) { return engine::makeInitialised<Ward1Scene>(build); }

Ward1Scene::Ward1Scene() : WardScene(ward1Layout) {}
