#pragma once

#include "engine/Layer.h"

#include <string>

/// The short-lived help bar: slides in from the top edge with a hint, stays, fades and then
/// removes itself. It lives 4 s from addHelpBar; several can be on screen at once, each on
/// its own timeline.
class HelpLayer : public engine::Layer {
public:
    /// A layer of content size `size` (the floor's background size) at (0, 0).
    static engine::Ref<HelpLayer> create(engine::Size size);
    bool init(engine::Size size);

    /// Shows `text` (lines break only at its own "\n") in the bar and starts its timeline.
    void addHelpBar(const std::string& text);

    /// Tag of the text on the bar.
    static constexpr int textTag = 0;
    static constexpr float slideSeconds = 0.5f;
    static constexpr float shownSeconds = 3.0f;
    static constexpr float fadeSeconds = 0.5f;
};
