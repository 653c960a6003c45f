#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <string>

#include "engine/Object.h"
#include "engine/Texture2D.h"
#include "text/TextDrawing.h"

namespace engine {

/// A text drawn: its texture and the layout it was drawn with.
struct DrawnText {
    Ref<Texture2D> texture;
    int lineCount = 0;
};

/// The textures of texts drawn lately, shared by every label that shows the same text the same
/// way (a screen often draws one text many times: the eye chart's letters, a HUD's zeros), so
/// that only the first pays for shaping and drawing it. Texts drawn are immutable: a label whose
/// text changes draws another (kept only when a label is made with it: a counting label's texts
/// would push out the screens'). Holds at most `maxEntries` textures and `maxBytes` of pixels;
/// the one used longest ago goes first, and a text larger than `maxEntryBytes` is not kept.
class DrawnTextCache {
public:
    static constexpr std::size_t maxEntries = 256;
    static constexpr std::size_t maxBytes = 8u << 20;
    static constexpr std::size_t maxEntryBytes = 1u << 20;

    /// The engine's cache, for labels (never destroyed: textures are dropped by `clear`, while
    /// the renderer that made them is still there).
    static DrawnTextCache& instance();

    /// A texture of `drawn`'s pixels (null when it has none), made on the renderer's thread.
    static Ref<Texture2D> textureOf(TextPixels drawn);

    /// The text drawn for `key`, or null when it is not kept.
    const DrawnText* find(const DrawnTextKey& key);
    /// Keeps `drawn` for `key` (unless it is too large), dropping the texts used longest ago
    /// beyond the bounds.
    void keep(const DrawnTextKey& key, DrawnText drawn);
    /// Drops every text kept (the renderer and its textures go).
    void clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        DrawnText drawn;
        std::size_t bytes = 0;
        std::list<DrawnTextKey>::iterator use;
    };
    std::map<DrawnTextKey, Entry> entries_;
    std::list<DrawnTextKey> uses_;  // most recent first
    std::size_t bytes_ = 0;
};

}  // namespace engine
