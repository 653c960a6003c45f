#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextureCache.h"
#include "particles/EmbeddedImage.h"
#include "particles/PropertyList.h"

namespace engine {

namespace {

constexpr float degreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A direction taken through the transform, without its translation.
Vec2 linearPart(const AffineTransform& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

// A value of 0 to 1 as a colour byte, rounded to nearest.
uint8_t unitToByte(float unit) { return static_cast<uint8_t>(unit * 255.0f + 0.5f); }

// Numbers beyond this are nonsense in a particle file; keeping them finite keeps every later
// sum finite.
constexpr double numberLimit = 1e9;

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

bool isBlendFactor(double value)
{
    return value == blend::zero || value == blend::one ||
           (value >= 0x0300 && value <= 0x0308 && value == std::floor(value));
}

// Reads the values of one property list, remembering the first key whose value has the wrong type.
class ConfigReader {
public:
    explicit ConfigReader(const PropertyList& list) : list_(list) {}

    bool has(const char* key) const { return list_.find(key) != nullptr; }
    float number(const char* key, float fallback)
    {
        const PropertyList::Value* value = list_.find(key);
        if (!value) return fallback;
        if (value->kind != PropertyList::Value::Kind::Number) {
            if (badKey_.empty()) badKey_ = key;
            return fallback;
        }
        return static_cast<float>(std::clamp(value->number, -numberLimit, numberLimit));
    }
    std::string text(const char* key)
    {
        const PropertyList::Value* value = list_.find(key);
        if (!value) return {};
        if (value->kind != PropertyList::Value::Kind::String) {
            if (badKey_.empty()) badKey_ = key;
            return {};
        }
        return value->text;
    }
    Color4F color(const char* prefix, Color4F fallback)
    {
        std::string p = prefix;
        return {number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a)};
    }
    const std::string& badKey() const { return badKey_; }

private:
    const PropertyList& list_;
    std::string badKey_;
};

}  // namespace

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
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(plistFile);
    if (!files.fileExists(path)) {
        log("ParticleSystem: cannot read \"%s\"; the effect is left out", plistFile.c_str());
        return true;
    }
    std::optional<std::string> contents = files.readFile(path);
    PropertyList list;
    std::string error;
    if (!contents) {
        log("ParticleSystem: cannot read \"%s\"; the effect is left out", plistFile.c_str());
        return true;
    }
    if (!list.parse(*contents, error)) {
        log("ParticleSystem: \"%s\" is %s; the effect is left out", plistFile.c_str(), error.c_str());
        return true;
    }

    ConfigReader read(list);
    if (!read.has("maxParticles")) {
        log("ParticleSystem: \"%s\" has no maxParticles, so it is no particle description; the effect is left out",
            plistFile.c_str());
        return true;
    }
    float maxParticles = read.number("maxParticles", 0);
    Config c;
    c.mode = read.number("emitterType", 0) >= 0.5f ? EmitterMode::Radius : EmitterMode::Gravity;
    float positionType = read.number("positionType", 0);
    c.positionType = positionType >= 1.5f   ? PositionType::Grouped
                     : positionType >= 0.5f ? PositionType::Relative
                                            : PositionType::Free;
    c.duration = read.number("duration", durationForever);
    c.life = read.number("particleLifespan", 0);
    c.lifeVar = read.number("particleLifespanVariance", 0);
    c.angle = read.number("angle", 0);
    c.angleVar = read.number("angleVariance", 0);
    Vec2 source(read.number("sourcePositionx", 0), read.number("sourcePositiony", 0));
    c.sourcePositionVar = {read.number("sourcePositionVariancex", 0), read.number("sourcePositionVariancey", 0)};
    c.startColor = read.color("startColor", {1, 1, 1, 1});
    c.startColorVar = read.color("startColorVariance", {0, 0, 0, 0});
    c.endColor = read.color("finishColor", {1, 1, 1, 1});
    c.endColorVar = read.color("finishColorVariance", {0, 0, 0, 0});
    c.startSize = read.number("startParticleSize", 0);
    c.startSizeVar = read.number("startParticleSizeVariance", 0);
    c.endSize = read.number("finishParticleSize", c.startSize);
    c.endSizeVar = read.number("finishParticleSizeVariance", 0);
    c.startSpin = read.number("rotationStart", 0);
    c.startSpinVar = read.number("rotationStartVariance", 0);
    c.endSpin = read.number("rotationEnd", c.startSpin);
    c.endSpinVar = read.number("rotationEndVariance", 0);
    c.gravity = {read.number("gravityx", 0), read.number("gravityy", 0)};
    c.speed = read.number("speed", 0);
    c.speedVar = read.number("speedVariance", 0);
    c.radialAccel = read.number("radialAcceleration", 0);
    c.radialAccelVar = read.number("radialAccelVariance", 0);
    c.tangentialAccel = read.number("tangentialAcceleration", 0);
    c.tangentialAccelVar = read.number("tangentialAccelVariance", 0);
    c.startRadius = read.number("maxRadius", 0);
    c.startRadiusVar = read.number("maxRadiusVariance", 0);
    c.endRadius = read.number("minRadius", 0);
    c.endRadiusVar = read.number("minRadiusVariance", 0);
    c.rotatePerSecond = read.number("rotatePerSecond", 0);
    c.rotatePerSecondVar = read.number("rotatePerSecondVariance", 0);
    float blendSource = read.number("blendFuncSource", static_cast<float>(c.blend.source));
    float blendDestination = read.number("blendFuncDestination", static_cast<float>(c.blend.destination));
    bool hasRate = read.has("emissionRate");
    float rate = read.number("emissionRate", 0);
    std::string textureName = read.text("textureFileName");
    std::string textureData = read.text("textureImageData");
    if (!read.badKey().empty()) {
        log("ParticleSystem: \"%s\": the value of \"%s\" has the wrong type; the effect is left out", plistFile.c_str(),
            read.badKey().c_str());
        return true;
    }
    if (maxParticles < 0) {
        log("ParticleSystem: \"%s\": maxParticles is negative; the effect is left out", plistFile.c_str());
        return true;
    }
    if (maxParticles > static_cast<float>(capacityLimit))
        log("ParticleSystem: \"%s\": maxParticles %.0f cut to %u", plistFile.c_str(), maxParticles, capacityLimit);
    if (isBlendFactor(blendSource) && isBlendFactor(blendDestination))
        c.blend = {static_cast<uint32_t>(blendSource), static_cast<uint32_t>(blendDestination)};
    else
        log("ParticleSystem: \"%s\": unknown blend factors %g/%g; drawing with the default blend", plistFile.c_str(),
            blendSource, blendDestination);

    unsigned capacity = static_cast<unsigned>(std::min(maxParticles, static_cast<float>(capacityLimit)));
    // Without a rate the file means "enough to keep the capacity in the air"; a lifespan of 0
    // then means a full set every frame at 60 frames a second.
    c.emissionRate = hasRate ? rate : (c.life > 0 ? capacity / c.life : capacity * 60.0f);
    config_ = c;
    capacity_ = capacity;
    particles_.reserve(capacity_);
    active_ = capacity_ > 0;
    setPosition(source);

    // The picture: the named file beside the description, else the one embedded in it.
    std::string folder;
    if (std::size_t slash = plistFile.find_last_of('/'); slash != std::string::npos)
        folder = plistFile.substr(0, slash + 1);
    if (!textureName.empty()) {
        for (const std::string& candidate : {folder + textureName, textureName}) {
            if (files.fileExists(files.fullPathForFilename(candidate))) {
                texture_ = TextureCache::instance().addImage(candidate);
                break;
            }
        }
    }
    if (!texture_ && !textureData.empty()) {
        Image image;
        if (decodeEmbeddedImage(textureData, image, error)) {
            texture_ = Texture2D::createWithImage(std::move(image));
        } else {
            log("ParticleSystem: \"%s\": %s; particles are not drawn", plistFile.c_str(), error.c_str());
            return true;
        }
    }
    if (!texture_ && !textureName.empty())
        log("ParticleSystem: \"%s\": texture \"%s\" not found; particles are not drawn", plistFile.c_str(),
            textureName.c_str());
    return true;
}

void ParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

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

void ParticleSystem::addParticle(Vec2 emissionPoint)
{
    const Config& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, spread(c.life, c.lifeVar));
    float x = spread(0, c.sourcePositionVar.x);
    float y = spread(0, c.sourcePositionVar.y);
    p.pos = {x, y};
    p.spread = p.pos;
    p.startPos = emissionPoint;
    // A particle that dies on its first step changes nothing; its deltas stay 0.
    float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;

    Color4F start = spreadColor(c.startColor, c.startColorVar);
    Color4F end = spreadColor(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    float startSize = std::max(0.0f, spread(c.startSize, c.startSizeVar));
    float endSize = std::max(0.0f, spread(c.endSize, c.endSizeVar));
    p.size = startSize;
    p.deltaSize = c.endSize == -1 ? 0 : (endSize - startSize) * perSecond;

    float startSpin = spread(c.startSpin, c.startSpinVar);
    float endSpin = spread(c.endSpin, c.endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;

    float angle = spread(c.angle, c.angleVar) * degreesToRadians;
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
        if (config_.emissionRate > 0 && particles_.size() < capacity_) {
            float interval = 1.0f / config_.emissionRate;
            emitCounter_ += dt;
            Vec2 point;
            if (config_.positionType == PositionType::Free)
                point = convertToWorldSpace({0, 0});
            else if (config_.positionType == PositionType::Relative)
                point = position();
            while (particles_.size() < capacity_ && emitCounter_ > interval) {
                addParticle(point);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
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
            continue;
        }
        if (c.mode == EmitterMode::Gravity) {
            Vec2 radial;
            float length = p.pos.length();
            if (length > 0) radial = p.pos / length;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            p.direction += acceleration * dt;
            p.pos += p.direction * dt;
        } else {
            p.angle += p.radiansPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.spread + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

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
    AffineTransform worldToNode = toWorld.inverse();
    Vec2 here = position();
    BlendFunc blend = config_.blend;
    if (texture_->hasPremultipliedAlpha() && blend.source == blend::srcAlpha) blend.source = blend::one;
    float opacity = state.opacity / 255.0f;
    float tintR = state.color.r / 255.0f, tintG = state.color.g / 255.0f, tintB = state.color.b / 255.0f;

    // Written straight into the renderer's batch: a sparkle burst has hundreds of particles a
    // frame, so each one's quad costs a centre and two axes in world space, no library calls.
    Quad* quads = renderer.appendQuads(texture_.get(), blend, ShaderKind::TexturedColor, particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Vec2 centre = p.pos;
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
        Vec2 across = linearPart(toWorld, {-half * sinR, half * cosR});
        Vec2 middle = toWorld.apply(centre);
        float a = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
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
