#pragma once

#include <vector>

#include "Bacteria.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "floors/BaseScene.h"

/// The tummy clean: the tummy lies in the dark but for one hole that the player drags about;
/// ten germs hide under the darkness and each one the crosshair covers is locked on and
/// bursts. Success 3 seconds after the tenth is found; the exit button is the only way to lose.
class TummyCleanScene : public BaseScene {
public:
    /// A new scene holding one new TummyCleanScene.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<TummyCleanScene> create();

    bool init() override;
    void setDefaultValues();
    /// The darkness layer with its hole, the crosshair and its arrow.
    void setBlackLayer();
    /// The sixteen hiding spots, four rows of four over the search area.
    void generatePoints();
    /// Takes a hiding spot at random and pushes it a little along one diagonal.
    engine::Vec2 getRandomPoint();
    /// Ten germs of random kinds on ten different spots.
    void addBacterias();
    /// Draws the darkness anew with the hole cut out where the hole is now.
    void updateBlackLayer();
    /// Finds at most one germ whose box's lower left corner the crosshair covers.
    void checkCollisions();
    void focusBacteria();
    void playFocusAnimation();
    void playFocusSound();
    /// After a lock-on: touches back on, or, once every germ is found, the clean tummy.
    void enableTouch();
    void playLaugh();
    void gotoNextScene();

    void touchesBegan(const engine::TouchSet& touches) override;
    void touchesMoved(const engine::TouchSet& touches) override;
    void touchesEnded(const engine::TouchSet& touches) override;

    static constexpr int bacteriaCount = 10;
    static constexpr float laughSeconds = 5.0f;
    static constexpr float cleanToResultSeconds = 3.0f;
    /// Tag of the darkness picture while a finger drags.
    static constexpr int draggingTag = 1;
    /// Tag of the search area's marker layer.
    static constexpr int searchAreaTag = 3;

    /// The tummy tinted black, drawn into the darkness layer only; its box is the drag area.
    engine::Ref<engine::Sprite> darknessPicture;
    engine::Ref<engine::Sprite> crosshair;
    engine::Ref<engine::Sprite> crosshairCentre;
    /// Drawn into the darkness layer with the erasing blend only.
    engine::Ref<engine::Sprite> hole;
    engine::Ref<engine::RenderTexture> darknessLayer;
    engine::Ref<engine::Sprite> arrow;
    engine::Vec2 holeGripOffset;
    engine::Vec2 crosshairGripOffset;
    std::vector<engine::Vec2> hidingSpots;
    /// The germs not yet found, in the order they were made.
    std::vector<engine::Ref<Bacteria>> bacteria;
    /// The germ being locked on.
    engine::Ref<Bacteria> currentBacterium;
};
