#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Image.h"

/// Screenshots gathered into one picture: each frame shrunk to a thumbnail with a caption strip
/// under it, in rows of `columns`, in the order they came. Only the first `maxThumbnails` are
/// kept, so a long run cannot make a sheet of gigabytes; `leftOut` counts the rest.
class ContactSheet {
public:
    static constexpr int thumbnailWidth = 320;
    static constexpr int columns = 6;
    static constexpr std::size_t maxThumbnails = 400;

    /// Adds `frame` (RGBA, rows top to bottom) with a caption drawn from `caption`; a caption
    /// picture is white text coverage in alpha (as a label's texture holds it), or empty.
    void add(const engine::Image& frame, const engine::Image& caption);
    std::size_t size() const { return thumbnails_.size(); }
    std::size_t leftOut() const { return leftOut_; }
    /// The whole sheet as one opaque picture; empty when no frame was added.
    engine::Image compose() const;

private:
    struct Thumbnail {
        engine::Image picture;
        engine::Image caption;
    };
    std::vector<Thumbnail> thumbnails_;
    std::size_t leftOut_ = 0;
};
