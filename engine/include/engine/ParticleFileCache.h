#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"

namespace engine {

/// Keeps the particle files read so far, so that a burst started in play makes its emitter
/// from a description already parsed instead of reading and parsing its file in that frame.
/// Main thread only. Bounded: beyond `capacity` files the one used longest ago goes. Services
/// makes it anew on reset, with the texture cache.
class ParticleFileCache {
public:
    /// A particle file as read: what ParticleSystem::create sets an emitter up with.
    struct Description {
        ParticleSystem::Config config;
        unsigned capacity = 0;
        Vec2 sourcePosition;
        /// The picture file to draw with, named as for TextureCache::addImage; empty when the
        /// file names none that exists.
        std::string textureFile;
        /// The picture embedded in the file, decoded, when the file names no picture file that
        /// exists.
        std::optional<Image> embeddedImage;
    };

    /// Files kept at most: the game uses about a dozen.
    static constexpr std::size_t capacity = 64;

    static ParticleFileCache& instance();

    /// The description of `file` (relative to the resource folder, or absolute), read and
    /// parsed on its first use. Null, with one log line naming the file, when the file is
    /// missing or is no particle description; nothing is kept then, so a later call reads the
    /// file again. Problems that leave a usable emitter (capacity cut, unknown blend factors, a
    /// picture that is missing or does not decode) are logged once, when the file is parsed.
    std::shared_ptr<const Description> description(const std::string& file);
    /// Queues `files` to be parsed ahead, one a frame at most (`parseNext`), so that the screen
    /// about to be shown finds them ready without a frame that parses them all. Files already
    /// kept or queued are skipped.
    void preload(const std::vector<std::string>& files);
    /// Parses the oldest queued file, if any; false when none was queued. The director calls it
    /// in every frame that neither changes the screen, nor lets the last one go, nor draws a
    /// transition.
    bool parseNext();
    /// Files queued by preload and not parsed yet.
    std::size_t pendingPreloads() const { return queued_.size(); }

    /// Descriptions kept now.
    std::size_t size() const { return kept_.size(); }
    /// Files read and parsed by `description` since the cache was made or cleared, because
    /// they were neither kept nor parsed ahead: each one parsed in the frame that needed it.
    std::size_t parsesOnUse() const { return parsesOnUse_; }
    /// Forgets every description and every queued file.
    void clear();

private:
    struct Kept {
        std::shared_ptr<const Description> description;
        std::size_t lastUse = 0;
    };

    std::shared_ptr<const Description> parse(const std::string& file);
    void keep(const std::string& file, std::shared_ptr<const Description> description);

    std::map<std::string, Kept> kept_;
    std::deque<std::string> queued_;
    std::size_t uses_ = 0;
    std::size_t parsesOnUse_ = 0;
};

}  // namespace engine
