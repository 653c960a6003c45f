/*
 * Turns particle description files into shared, read-only descriptions and keeps those used most
 * recently. description() parses on the spot when a file is not kept, while preload() only queues
 * names and each parseNext() works off one of them, so a caller can spread the parsing over time.
 * Both ways go through parse() and keep(). A file that fails to parse is logged and not kept, so
 * asking for it again reads it again.
 */
#include "engine/ParticleFileCache.h"

#include <algorithm>
#include <cmath>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "particles/EmbeddedImage.h"
#include "particles/PropertyList.h"

namespace engine {

namespace {

// Numbers beyond this are nonsense in a particle file; keeping them finite keeps every later
// sum finite.
constexpr double numberLimit = 1e9;

// Whole numbers from 0x0300 to 0x0308 (768 to 776) pass besides the two named constants: 770 does,
// 770.5 fails the floor test and 777 the range. parse() relies on this before it casts the value
// to uint32_t.
bool isBlendFactor(double value)
{
    return value == blend::zero || value == blend::one ||
           (value >= 0x0300 && value <= 0x0308 && value == std::floor(value));
}

// Reads the values of one property list, remembering the first key whose value has the wrong type.
class ConfigReader {
public:
    // Holds the list by reference, so the list must outlive the reader.
    explicit ConfigReader(const PropertyList& list) : list_(list) {}

    bool has(const char* key) const { return list_.find(key) != nullptr; }
    // A missing key quietly gives the fallback. A value of another kind, BadNumber included, gives
    // it too but is remembered, so parse() can read all fields in a row and check badKey() once.
    float number(const char* key, float fallback)
    {
        const PropertyList::Value* value = list_.find(key);
        if (!value) return fallback;
        if (value->kind != PropertyList::Value::Kind::Number) {
            if (badKey_.empty()) badKey_ = key;
            return fallback;
        }
        // Values are cut, not refused: 5e12 comes back as 1e9.
        return static_cast<float>(std::clamp(value->number, -numberLimit, numberLimit));
    }
    // A missing key and an empty string look the same to the caller; parse() takes both as "not
    // given".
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
    // Joins the prefix with each channel name, as in "startColorRed". Each channel falls back by
    // itself, so a file giving only the alpha keeps the fallback's red, green and blue.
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

ParticleFileCache& ParticleFileCache::instance() { return Services::current().particleFiles(); }

// Null when the file cannot be parsed. The caller shares ownership, so a description in use
// outlives its eviction by keep() and a clear().
std::shared_ptr<const ParticleFileCache::Description> ParticleFileCache::description(const std::string& file)
{
    if (auto it = kept_.find(file); it != kept_.end()) {
        // The counter only rises between clears, so the entry with the smallest stamp is the one
        // unused for longest.
        it->second.lastUse = ++uses_;
        return it->second.description;
    }
    // Asked for before its turn in the queue came: parsed now, and not again later.
    if (auto queued = std::find(queued_.begin(), queued_.end(), file); queued != queued_.end()) queued_.erase(queued);
    // Counts parses that preloading did not get to in time, failed ones included.
    ++parsesOnUse_;
    std::shared_ptr<const Description> parsed = parse(file);
    if (parsed) keep(file, parsed);
    return parsed;
}

// Reads no file. Names already kept or queued are skipped, so a name waits at most once and is
// never both queued and kept.
void ParticleFileCache::preload(const std::vector<std::string>& files)
{
    for (const std::string& file : files)
        if (!file.empty() && !kept_.count(file) && std::find(queued_.begin(), queued_.end(), file) == queued_.end())
            queued_.push_back(file);
}

// True means a name was taken off the queue, even if its file failed to parse; false means nothing
// was waiting. A loop on the result therefore ends.
bool ParticleFileCache::parseNext()
{
    if (queued_.empty()) return false;
    std::string file = std::move(queued_.front());
    queued_.pop_front();
    if (std::shared_ptr<const Description> parsed = parse(file)) keep(file, std::move(parsed));
    return true;
}

void ParticleFileCache::clear()
{
    kept_.clear();
    queued_.clear();
    // Restarting the stamps is fine only because no entry with an older stamp is left.
    uses_ = 0;
    parsesOnUse_ = 0;
}

// Both callers pass a name that is not kept yet. With a kept name, a full cache would evict an
// entry although no room is needed.
void ParticleFileCache::keep(const std::string& file, std::shared_ptr<const Description> description)
{
    if (kept_.size() >= capacity) {
        // Needs a capacity above 0: on an empty map this would yield end(), which must not be
        // erased.
        auto oldest = std::min_element(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        kept_.erase(oldest);
    }
    kept_[file] = {std::move(description), ++uses_};
}

// Gives null, with the reason logged, when the description itself is unusable. A missing or broken
// picture is not such a case: the description is still returned, without a picture.
std::shared_ptr<const ParticleFileCache::Description> ParticleFileCache::parse(const std::string& file)
{
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(file);
    std::optional<std::string> contents;
    if (files.fileExists(path)) contents = files.readFile(path);
    if (!contents) {
        log("ParticleSystem: cannot read \"%s\"; the effect is left out", file.c_str());
        return nullptr;
    }
    PropertyList list;
    std::string error;
    if (!list.parse(*contents, error)) {
        log("ParticleSystem: \"%s\" is %s; the effect is left out", file.c_str(), error.c_str());
        return nullptr;
    }

    ConfigReader read(list);
    // Asked separately because the fallback of 0 below could not be told from a file that really
    // says 0.
    if (!read.has("maxParticles")) {
        log("ParticleSystem: \"%s\" has no maxParticles, so it is no particle description; the effect is left out",
            file.c_str());
        return nullptr;
    }
    float maxParticles = read.number("maxParticles", 0);
    auto description = std::make_shared<Description>();
    ParticleSystem::Config& c = description->config;
    using EmitterMode = ParticleSystem::EmitterMode;
    using PositionType = ParticleSystem::PositionType;
    // The modes are numbers in the file, so they are split halfway: type 0 is Gravity and 1 is
    // Radius; position 0 is Free, 1 Relative and 2 Grouped.
    c.mode = read.number("emitterType", 0) >= 0.5f ? EmitterMode::Radius : EmitterMode::Gravity;
    float positionType = read.number("positionType", 0);
    c.positionType = positionType >= 1.5f   ? PositionType::Grouped
                     : positionType >= 0.5f ? PositionType::Relative
                                            : PositionType::Free;
    c.duration = read.number("duration", ParticleSystem::durationForever);
    c.life = read.number("particleLifespan", 0);
    c.lifeVar = read.number("particleLifespanVariance", 0);
    c.angle = read.number("angle", 0);
    c.angleVar = read.number("angleVariance", 0);
    description->sourcePosition = {read.number("sourcePositionx", 0), read.number("sourcePositiony", 0)};
    c.sourcePositionVar = {read.number("sourcePositionVariancex", 0), read.number("sourcePositionVariancey", 0)};
    c.startColor = read.color("startColor", {1, 1, 1, 1});
    c.startColorVar = read.color("startColorVariance", {0, 0, 0, 0});
    c.endColor = read.color("finishColor", {1, 1, 1, 1});
    c.endColorVar = read.color("finishColorVariance", {0, 0, 0, 0});
    c.startSize = read.number("startParticleSize", 0);
    c.startSizeVar = read.number("startParticleSizeVariance", 0);
    // Falls back to the start size just read, so this must stay below it: a start of 32 with no
    // finish size stays 32. The end spin below works the same way.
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
    // The variance keys shorten "Acceleration" to "Accel". A misspelt key would raise no error,
    // only read as 0.
    c.radialAccelVar = read.number("radialAccelVariance", 0);
    c.tangentialAccel = read.number("tangentialAcceleration", 0);
    c.tangentialAccelVar = read.number("tangentialAccelVariance", 0);
    // The larger radius is where a particle starts and the smaller where it ends, whatever their
    // actual order.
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
    // Has to follow the last read, since any of them can set the bad key.
    if (!read.badKey().empty()) {
        log("ParticleSystem: \"%s\": the value of \"%s\" has the wrong type; the effect is left out", file.c_str(),
            read.badKey().c_str());
        return nullptr;
    }
    // Must come before the cast to unsigned below, which is undefined for negative values.
    if (maxParticles < 0) {
        log("ParticleSystem: \"%s\": maxParticles is negative; the effect is left out", file.c_str());
        return nullptr;
    }
    if (maxParticles > static_cast<float>(ParticleSystem::capacityLimit))
        log("ParticleSystem: \"%s\": maxParticles %.0f cut to %u", file.c_str(), maxParticles,
            ParticleSystem::capacityLimit);
    // The factors are taken as a pair: one unknown factor leaves both at their defaults.
    if (isBlendFactor(blendSource) && isBlendFactor(blendDestination))
        c.blend = {static_cast<uint32_t>(blendSource), static_cast<uint32_t>(blendDestination)};
    else
        log("ParticleSystem: \"%s\": unknown blend factors %g/%g; drawing with the default blend", file.c_str(),
            blendSource, blendDestination);

    // The limit is applied while the value is still a float, so the cast always fits; 12.7 becomes
    // 12.
    unsigned capacity =
        static_cast<unsigned>(std::min(maxParticles, static_cast<float>(ParticleSystem::capacityLimit)));
    // Without a rate the file means "enough to keep the capacity in the air"; a lifespan of 0
    // then means a full set every frame at 60 frames a second.
    c.emissionRate = hasRate ? rate : (c.life > 0 ? capacity / c.life : capacity * 60.0f);
    description->capacity = capacity;

    // The picture: the named file beside the description, else the one embedded in it (decoded
    // only then: the cache keeps no pixels a file makes unneeded).
    std::string folder;
    // "effects/fire.plist" gives "effects/"; without a slash the folder stays empty and both
    // candidates below are the same name.
    if (std::size_t slash = file.find_last_of('/'); slash != std::string::npos) folder = file.substr(0, slash + 1);
    if (!textureName.empty()) {
        // The description's own folder comes first, so a picture there wins over one of the same
        // name elsewhere. The candidate is stored, not its full path.
        for (const std::string& candidate : {folder + textureName, textureName}) {
            if (files.fileExists(files.fullPathForFilename(candidate))) {
                description->textureFile = candidate;
                break;
            }
        }
    }
    if (description->textureFile.empty() && !textureData.empty()) {
        Image image;
        if (decodeEmbeddedImage(textureData, image, error)) {
            description->embeddedImage = std::move(image);
        } else {
            log("ParticleSystem: \"%s\": %s; particles are not drawn", file.c_str(), error.c_str());
            // Leaves early so that the "not found" message below is not logged as well.
            return description;
        }
    }
    if (description->textureFile.empty() && !description->embeddedImage && !textureName.empty())
        log("ParticleSystem: \"%s\": texture \"%s\" not found; particles are not drawn", file.c_str(),
            textureName.c_str());
    return description;
}

}  // namespace engine
