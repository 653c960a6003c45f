/*
 * Binds the state InWard2 and its pictures to WardScene, which holds the layout by reference, so
 * the constant must outlive the scene.
 */
#include "Ward2Scene.h"

namespace {
constexpr WardLayout ward2Layout{"Ward 2", PatientState::InWard2, "3_Ward2/ward2_background.png",
                                 "3_Ward2/bed_back.png", "3_Ward2/bed_front.png"};
}  // namespace

engine::Ref<engine::Scene> Ward2Scene::scene() { return sceneWith(create()); }

engine::Ref<Ward2Scene> Ward2Scene::create(Build build) { return engine::makeInitialised<Ward2Scene>(build); }

Ward2Scene::Ward2Scene() : WardScene(ward2Layout) {}
