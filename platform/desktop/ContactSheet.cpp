/*
 * Builds one picture out of many frames. Frames are averaged down to thumbnails as they arrive, so
 * their full-size pixels are not kept, and the sheet is laid out only when it is composed. The
 * drawing helpers write straight into the sheet's RGBA bytes without checking its bounds, so the
 * layout arithmetic has to leave room for all they draw.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int margin = 8;
constexpr int captionHeight = 22;
constexpr uint8_t backgroundGrey = 32;
constexpr uint8_t captionGrey = 64;

// `source` shrunk to `width` x `height` pixels, each the mean of the source pixels it covers.
engine::Image shrink(const engine::Image& source, int width, int height)
{
    std::vector<uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const int sw = source.width(), sh = source.height();
    const uint8_t* in = source.pixels().data();
    for (int y = 0; y < height; ++y) {
        // Integer bounds split the source rows without gaps when shrinking: from 720 rows to 180,
        // row 1 takes source rows 4 to 7. The maximum keeps at least one row when the source is
        // smaller than the target, so the mean below never divides by zero.
        int y0 = y * sh / height, y1 = std::max(y0 + 1, (y + 1) * sh / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * sw / width, x1 = std::max(x0 + 1, (x + 1) * sw / width);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = in + (static_cast<std::size_t>(sy) * sw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            uint8_t* pixel = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(sum[c] / count);
            pixel[3] = 255;
        }
    }
    engine::Image image;
    image.assign(width, height, std::move(out));
    return image;
}

void fill(engine::Image& sheet, int left, int top, int width, int height, uint8_t grey)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            uint8_t* pixel = &sheet.pixels()[(static_cast<std::size_t>(y) * sheet.width() + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = 255;
        }
}

void copy(engine::Image& sheet, const engine::Image& picture, int left, int top)
{
    // Rows are copied one at a time because the sheet is wider than the picture.
    for (int y = 0; y < picture.height(); ++y)
        std::copy_n(&picture.pixels()[static_cast<std::size_t>(y) * picture.width() * 4],
                    static_cast<std::size_t>(picture.width()) * 4,
                    &sheet.pixels()[(static_cast<std::size_t>(top + y) * sheet.width() + left) * 4]);
}

// White text over what is there, by the text's coverage; cut to `width` x `height`.
void blend(engine::Image& sheet, const engine::Image& text, int left, int top, int width, int height)
{
    for (int y = 0; y < std::min(text.height(), height); ++y)
        for (int x = 0; x < std::min(text.width(), width); ++x) {
            unsigned a = text.pixels()[(static_cast<std::size_t>(y) * text.width() + x) * 4 + 3];
            uint8_t* pixel = &sheet.pixels()[(static_cast<std::size_t>(top + y) * sheet.width() + left + x) * 4];
            // Half coverage, a = 128, over the caption grey 64 gives (255 * 128 + 64 * 127) / 255
            // = 159. Alpha keeps the 255 that the fill wrote.
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>((255 * a + pixel[c] * (255 - a)) / 255);
        }
}

}  // namespace

void ContactSheet::add(const engine::Image& frame, const engine::Image& caption)
{
    if (frame.empty()) return;
    if (thumbnails_.size() >= maxThumbnails) {
        ++leftOut_;
        return;
    }
    // Keeps the proportions: 1280 x 720 becomes 320 x 180. A very wide frame still gets one row.
    int height = std::max(1, frame.height() * thumbnailWidth / std::max(1, frame.width()));
    thumbnails_.push_back({shrink(frame, thumbnailWidth, height), caption});
}

engine::Image ContactSheet::compose() const
{
    engine::Image sheet;
    if (thumbnails_.empty()) return sheet;
    int cellHeight = 0;
    // Thumbnails may differ in height, so the tallest sets the height of every row.
    for (const Thumbnail& t : thumbnails_) cellHeight = std::max(cellHeight, t.picture.height() + captionHeight);
    const int count = static_cast<int>(thumbnails_.size());
    // Seven thumbnails make 6 across and (7 + 5) / 6 = 2 down; with cells 202 high the sheet is 8
    // + 6 * 328 = 1976 by 8 + 2 * 210 = 428.
    const int across = std::min(count, columns), down = (count + columns - 1) / columns;
    const int width = margin + across * (thumbnailWidth + margin), height = margin + down * (cellHeight + margin);
    sheet.assign(width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4));
    fill(sheet, 0, 0, width, height, backgroundGrey);
    for (int i = 0; i < count; ++i) {
        const Thumbnail& t = thumbnails_[static_cast<std::size_t>(i)];
        int left = margin + (i % columns) * (thumbnailWidth + margin);
        int top = margin + (i / columns) * (cellHeight + margin);
        copy(sheet, t.picture, left, top);
        int captionTop = top + t.picture.height();
        fill(sheet, left, captionTop, thumbnailWidth, captionHeight, captionGrey);
        if (!t.caption.empty()) {
            // A text 18 high starts 2 below the strip's top; one taller than the strip starts at
            // its top and is cut at its bottom.
            int textTop = captionTop + std::max(0, (captionHeight - t.caption.height()) / 2);
            blend(sheet, t.caption, left + 4, textTop, thumbnailWidth - 8, captionTop + captionHeight - textTop);
        }
    }
    return sheet;
}
