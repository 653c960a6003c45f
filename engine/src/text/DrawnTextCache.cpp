/*
 * Pairs a map from key to drawn text with a list of the keys in order of use. Each map entry holds
 * the iterator of its own list node, so a hit moves that key to the front without searching the
 * list.
 */
#include "text/DrawnTextCache.h"

#include <utility>

#include "engine/Image.h"

namespace engine {

DrawnTextCache& DrawnTextCache::instance()
{
    static auto* cache = new DrawnTextCache();
    return *cache;
}

Ref<Texture2D> DrawnTextCache::textureOf(TextPixels drawn)
{
    if (drawn.pixels.empty()) return {};
    Image image;
    image.assign(drawn.width, drawn.height, std::move(drawn.pixels));
    // No name: a texture without a file is never re-read from disk.
    return Texture2D::createWithPremultipliedImage(std::move(image));
}

const DrawnText* DrawnTextCache::find(const DrawnTextKey& key)
{
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second.drawn;
}

void DrawnTextCache::keep(const DrawnTextKey& key, DrawnText drawn)
{
    if (!drawn.texture) return;
    // Four bytes a pixel: a 512 by 512 texture counts 1,048,576 bytes, exactly `maxEntryBytes`,
    // and is still kept.
    std::size_t bytes = static_cast<std::size_t>(drawn.texture->pixelsWide()) * drawn.texture->pixelsHigh() * 4;
    if (bytes > maxEntryBytes || entries_.count(key)) return;
    uses_.push_front(key);
    entries_.emplace(key, Entry{std::move(drawn), bytes, uses_.begin()});
    bytes_ += bytes;
    // The new entry is at the front and smaller than `maxBytes`, so the loop ends before reaching
    // it.
    while (entries_.size() > maxEntries || bytes_ > maxBytes) {
        auto oldest = entries_.find(uses_.back());
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
        uses_.pop_back();
    }
}

void DrawnTextCache::clear()
{
    entries_.clear();
    uses_.clear();
    bytes_ = 0;
}

}  // namespace engine
