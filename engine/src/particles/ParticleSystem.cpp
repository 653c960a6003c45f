/*
 * Emits, moves and draws particles from a config that comes from a description file or is left at
 * its defaults. While the node is entered, update adds particles at the configured rate, ages and
 * moves the living ones and removes the dead; draw then turns each one into a quad in world space.
 * The particles sit packed in one vector, reserved to the capacity up front. Emission and movement
 * are separate: once the system stops, the particles already in the air live out their time.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ParticleFileCache.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A direction taken through the transform, without its translation.
Vec2 linearPart(const AffineTransform& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

// A value of 0 to 1 as a colour byte, rounded to nearest.
uint8_t unitToByte(float unit) { return static_cast<uint8_t>(unit * 255.0f + 0.5f); }

// Takes one random draw even when the variance is 0, so the number of draws does not depend on the
// config's variances.
float spread(float value, float variance) { return value + variance * randomMinus1To1(); }

Color4F spreadColor(const Color4F& value, const Color4F& variance)
{
    // Always four draws, in this order, so a seed gives the same particles everywhere.
    float r = spread(value.r, variance.r);
    float g = spread(value.g, variance.g);
    float b = spread(value.b, variance.b);
    float a = spread(value.a, variance.a);
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)};
}

}  // namespace

// An unreadable file still gives a node, one that emits nothing; the result is empty only when the
// node itself fails to initialise.
Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile)
{
    Ref<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithFile(plistFile)) return {};
    return system;
}

Ref<ParticleSystem> ParticleSystem::createWithTotalParticles(unsigned capacity)
{
    Ref<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithTotalParticles(capacity)) return {};
    return system;
}

bool ParticleSystem::initWithTotalParticles(unsigned capacity)
{
    if (!Node::init()) return false;
    // The capacity is cut to the limit before the memory is reserved. A capacity of 0 leaves the
    // system inactive.
    capacity_ = std::min(capacity, capacityLimit);
    particles_.reserve(capacity_);
    active_ = capacity_ > 0;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    // Inert until the file has read well: whatever goes wrong, the game gets a node it can add.
    if (!initWithTotalParticles(0)) return false;
    file_ = plistFile;
    std::shared_ptr<const ParticleFileCache::Description> description =
        ParticleFileCache::instance().description(plistFile);
    if (!description) return true;
    // A copy, so later changes to this system do not reach the description shared through the
    // cache.
    config_ = description->config;
    capacity_ = description->capacity;
    particles_.reserve(capacity_);
    active_ = capacity_ > 0;
    setPosition(description->sourcePosition);
    if (!description->textureFile.empty()) texture_ = TextureCache::instance().addImage(description->textureFile);
    // The embedded picture is used only when no texture came from a file. With neither, the
    // particles are still simulated but draw returns early.
    if (!texture_ && description->embeddedImage) texture_ = Texture2D::createWithImage(*description->embeddedImage);
    return true;
}

// Ends emission only; the living particles stay and update goes on moving them.
void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Drops the living particles at once and starts the duration again. A system without capacity
// stays inactive.
void ParticleSystem::resetSystem()
{
    particles_.clear();
    active_ = capacity_ > 0;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// The order of the random draws is part of the result: moving one changes every particle that
// follows from the same seed. The caller makes sure there is room, so the vector does not grow
// past its reserve.
void ParticleSystem::addParticle(Vec2 emissionPoint)
{
    const Config& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVar));
    float x = spread(0, c.sourcePositionVar.x);
    float y = spread(0, c.sourcePositionVar.y);
    p.pos = {x, y};
    // The starting offset is kept apart because radius mode computes the position anew on each
    // step as this offset plus a point on the circle.
    p.spread = p.pos;
    p.startPos = emissionPoint;
    // A particle that dies on its first step changes nothing; its deltas stay 0.
    float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    Color4F start = spreadColor(c.startColor, c.startColorVar);
    Color4F end = spreadColor(c.endColor, c.endColorVar);
    p.color = start;
    // Changes are stored per second: red going from 1 to 0 over a life of 2 seconds gives -0.5.
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    float endSize = std::max(0.0f, spread(c.endSize, c.endSizeVar));
    p.size = startSize;
    // A configured final size of exactly -1 means the size does not change. The draw for the final
    // size has been made by then anyway, so the random sequence stays the same.
    p.deltaSize = c.endSize == -1 ? 0 : (endSize - startSize) * perSecond;

    float startSpin = spread(c.startSpin, c.startSpinVar);
    float endSpin = spread(c.endSpin, c.endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    float angle = spread(c.angle, c.angleVar) * degreesToRadians;
    // Both modes make three more draws here. Gravity mode stores a velocity, radius mode an angle
    // and a distance with their rates of change.
    if (c.mode == EmitterMode::Gravity) {
        float speed = spread(c.speed, c.speedVar);
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
    } else {
        float startRadius = spread(c.startRadius, c.startRadiusVar);
        float endRadius = spread(c.endRadius, c.endRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * perSecond;
        p.angle = angle;
        p.radiansPerSecond = spread(c.rotatePerSecond, c.rotatePerSecondVar) * degreesToRadians;
        p.pos = p.spread + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt)
{
    if (active_) {
        // A full set skips this block, so time in which nothing could be emitted is not saved up
        // for a later burst.
        if (config_.emissionRate > 0 && particles_.size() < capacity_) {
            float interval = 1.0f / config_.emissionRate;
            emitCounter_ += dt;
            // Where the emitter is now: in world space for Free, in the parent's space for
            // Relative. Grouped particles carry the point too, but draw does not use it.
            Vec2 point;
            if (config_.positionType == PositionType::Free)
                point = convertToWorldSpace({0, 0});
            else if (config_.positionType == PositionType::Relative)
                point = position();
            // At a rate of 50 the interval is 0.02: a step of 0.05 from an empty counter emits two
            // particles and carries 0.01 over to the next frame.
            while (particles_.size() < capacity_ && emitCounter_ > interval) {
                addParticle(point);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // A negative duration never ends. New particles are aged by the same dt in the loop below.
        if (config_.duration >= 0 && config_.duration < elapsed_) stopSystem();
    }

    const Config& c = config_;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for additive-looking effects; keep the array packed.
            if (i + 1 != particles_.size()) p = particles_.back();
            particles_.pop_back();
            // The index stays put, because the last particle may just have moved into this slot
            // and still needs its step.
            continue;
        }
        if (c.mode == EmitterMode::Gravity) {
            Vec2 radial;
            float length = p.pos.length();
            // A particle exactly at the centre has no outward direction; skipping the division
            // leaves the default vector instead of dividing by zero.
            if (length > 0) radial = p.pos / length;
            // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // The velocity changes first and the position then uses the new one; swapping the two
            // lines would change the paths.
            p.direction += acceleration * dt;
            p.pos += p.direction * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.spread + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        // Colours may drift slightly outside 0 to 1 here; draw clamps them. The size is kept from
        // going negative on the spot.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits until emission has ended and the last particle is gone. This stays the last step of
    // update, since the node may be destroyed when the local reference goes.
    if (autoRemoveOnFinish_ && !active_ && particles_.empty() && parent()) {
        Ref<Node> keep(this);  // the parent may hold the last reference
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const VisitState& state)
{
    if (!texture_ || particles_.empty() || state.opacity == 0) return;
    const AffineTransform& toWorld = state.parentToWorld;
    // Needed for Free particles, whose starting points are stored in world space.
    AffineTransform worldToNode = toWorld.inverse();
    Vec2 here = position();
    BlendFunc blend = config_.blend;
    // The colours of such a texture already contain their alpha, and weighting them by it again
    // would darken them. Only the local copy of the blend changes.
    if (texture_->hasPremultipliedAlpha() && blend.source == blend::srcAlpha) blend.source = blend::one;
    float opacity = state.opacity / 255.0f;
    float tintR = state.color.r / 255.0f, tintG = state.color.g / 255.0f, tintB = state.color.b / 255.0f;

    // Written straight into the renderer's batch: a sparkle burst has hundreds of particles a
    // frame, so each one's quad costs a centre and two axes in world space, no library calls.
    Quad* quads = renderer.appendQuads(texture_.get(), blend, ShaderKind::TexturedColor, particles_.size());
    // Fills exactly as many quads as were appended, one for each particle.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Vec2 centre = p.pos;
        // Free particles keep their starting point in the world while the node moves. Relative
        // ones undo only the node's own movement: emitted at x = 100 with the node now at 130,
        // they are shifted by -30. Grouped ones move along with the node.
        if (config_.positionType == PositionType::Free)
            centre = worldToNode.apply(p.startPos) + p.pos;
        else if (config_.positionType == PositionType::Relative)
            centre = p.pos + (p.startPos - here);
        float half = p.size / 2;
        float cosR = 1, sinR = 0;
        if (p.rotation != 0) {
            float radians = -p.rotation * degreesToRadians;  // clockwise
            cosR = std::cos(radians);
            sinR = std::sin(radians);
        }
        // The quad's half axes, turned by the particle's rotation, then taken to the world.
        Vec2 along = linearPart(toWorld, {half * cosR, half * sinR});
        // The first axis turned by a quarter before the transform, so a leaning or unevenly scaled
        // node distorts the quad correctly.
        Vec2 across = linearPart(toWorld, {-half * sinR, half * cosR});
        Vec2 middle = toWorld.apply(centre);
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        // The colour is multiplied by the alpha: full red with an alpha of 0.5 and no tint gives
        // 128 for both red and alpha.
        Color4B color{unitToByte(std::clamp(p.color.r, 0.0f, 1.0f) * tintR * a),
                      unitToByte(std::clamp(p.color.g, 0.0f, 1.0f) * tintG * a),
                      unitToByte(std::clamp(p.color.b, 0.0f, 1.0f) * tintB * a), unitToByte(a)};
        Vec2 bl = middle - along - across, br = middle + along - across;
        Vec2 tl = middle - along + across, tr = middle + along + across;
        Quad& q = quads[i];
        q.bottomLeft = {bl.x, bl.y, 0, 1, color};
        q.bottomRight = {br.x, br.y, 1, 1, color};
        q.topLeft = {tl.x, tl.y, 0, 0, color};
        q.topRight = {tr.x, tr.y, 1, 0, color};
    }
}

}  // namespace engine
