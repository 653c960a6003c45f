#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace engine {

/// An emitter of textured particles, set up from a Particle Designer property-list file. It runs
/// while it is in the running scene; every particle is drawn as one quad of one batch with the
/// blend function of the file. Random numbers come only from the engine's seeded generator.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radius };
    /// Where emitted particles live: Free in the world (they stay where they were emitted),
    /// Relative to the emitter's parent (they follow the parent, not the emitter's own moves),
    /// Grouped with the emitter (they move with it).
    enum class PositionType { Free, Relative, Grouped };
    static constexpr float durationForever = -1;
    /// More particles than this in a file are cut to this many.
    static constexpr unsigned capacityLimit = 20000;

    /// The settings of an emitter. Angles in degrees (0 points right, counter-clockwise),
    /// lengths in points, times in seconds; each variance widens its value by ± itself.
    struct Config {
        EmitterMode mode = EmitterMode::Gravity;
        PositionType positionType = PositionType::Free;
        float duration = durationForever;  ///< seconds of emission; durationForever for no end
        float life = 1, lifeVar = 0;
        float emissionRate = 0;  ///< particles a second
        float angle = 0, angleVar = 0;
        Vec2 sourcePositionVar;  ///< emission points spread around the emitter
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
        float startSize = 0, startSizeVar = 0;
        float endSize = 0, endSizeVar = 0;      ///< endSize -1: the start size throughout
        float startSpin = 0, startSpinVar = 0;  ///< rotation in degrees, clockwise
        float endSpin = 0, endSpinVar = 0;
        // Gravity mode.
        Vec2 gravity;  ///< points per second², y up
        float speed = 0, speedVar = 0;
        float radialAccel = 0, radialAccelVar = 0;
        float tangentialAccel = 0, tangentialAccelVar = 0;
        // Radius mode: particles circle the emitter from the start radius to the end radius.
        float startRadius = 0, startRadiusVar = 0;
        float endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;  ///< degrees a second
        BlendFunc blend = BlendFunc::premultiplied();
    };

    /// The emitter of the file `plistFile` (relative to the resource folder, or absolute), placed
    /// at the file's source position. Always gives a node: a file that is missing or does not
    /// read as a particle description gives an inert system (capacity 0, never active, draws
    /// nothing) and one log line naming the file.
    static Ref<ParticleSystem> create(const std::string& plistFile);
    /// An emitter of `capacity` particles with default settings, to be set up by code.
    static Ref<ParticleSystem> createWithTotalParticles(unsigned capacity);
    bool initWithTotalParticles(unsigned capacity);
    const char* className() const override { return "ParticleSystem"; }

    /// The file the system came from (as given to create), empty for code-made ones.
    const std::string& file() const { return file_; }
    const Config& config() const { return config_; }
    /// Replaces the settings; particles already out keep what they were given.
    void setConfig(const Config& config) { config_ = config; }
    /// Seconds of emission; durationForever for no end.
    float duration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float life() const { return config_.life; }
    void setLife(float seconds) { config_.life = seconds; }
    float lifeVar() const { return config_.lifeVar; }
    void setLifeVar(float seconds) { config_.lifeVar = seconds; }
    float emissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float particlesPerSecond) { config_.emissionRate = particlesPerSecond; }
    PositionType positionType() const { return config_.positionType; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    EmitterMode emitterMode() const { return config_.mode; }
    /// The blend function as the file gives it (see draw for premultiplied textures).
    BlendFunc blendFunc() const { return config_.blend; }
    void setBlendFunc(BlendFunc blend) { config_.blend = blend; }
    /// The particles' picture; null draws nothing.
    Texture2D* texture() const { return texture_.get(); }
    void setTexture(const Ref<Texture2D>& texture) { texture_ = texture; }

    /// When on, the system removes itself from its parent once it has stopped and its last
    /// particle has gone.
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool enabled) { autoRemoveOnFinish_ = enabled; }
    /// True while the system emits.
    bool isActive() const { return active_; }
    /// Stops emitting; the particles out live their lives.
    void stopSystem();
    /// Starts over: no particles, emission from the beginning.
    void resetSystem();
    /// Particles alive now.
    unsigned particleCount() const { return static_cast<unsigned>(particles_.size()); }
    /// The most particles alive at once.
    unsigned totalParticles() const { return capacity_; }
    bool isFull() const { return particleCount() >= capacity_; }

    /// Emits and moves particles by `dt` seconds (called every frame while running).
    void update(float dt) override;
    /// Draws every particle as one quad of one batch. Textures are premultiplied, so a source
    /// factor of GL_SRC_ALPHA (a file made for straight alpha) draws as GL_ONE with colours
    /// premultiplied, which gives the same picture.
    void draw(Renderer& renderer, const VisitState& state) override;
    void onEnter() override;
    void onExit() override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 pos;       // offset from where it was emitted, node units
        Vec2 startPos;  // the emission point: world (Free), parent (Relative) or unused (Grouped)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 direction;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        Vec2 spread;  // the emission point's offset from the emitter
        float angle = 0, radiansPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    bool initWithFile(const std::string& plistFile);
    void addParticle(Vec2 emissionPoint);

    Config config_;
    std::string file_;
    Ref<Texture2D> texture_;
    std::vector<Particle> particles_;
    unsigned capacity_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
