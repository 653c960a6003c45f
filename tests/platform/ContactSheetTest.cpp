/*
 * Builds a contact sheet from small synthetic frames and checks its layout by sampling single
 * pixels. Two-tone frames show which part of which thumbnail a point falls on, and the expected
 * sizes are spelled out as margin plus cells.
 */
#include <gtest/gtest.h>

#include "ContactSheet.h"

namespace {

engine::Image frame(int width, int height, uint8_t left, uint8_t right)
{
    // Filling with 255 makes the alpha opaque; the loops overwrite just the three colour bytes.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] = x < width / 2 ? left : right;
    engine::Image image;
    image.assign(width, height, std::move(pixels));
    return image;
}

// Points at the four bytes of one pixel inside the image, which must outlive the pointer.
const uint8_t* pixel(const engine::Image& image, int x, int y)
{
    return &image.pixels()[(static_cast<std::size_t>(y) * image.width() + x) * 4];
}

// Each frame shrinks to a 320-pixel thumbnail of its own shape, six to a row, a caption strip
// under each with the caption's coverage in white; past 400 frames the rest are only counted.
TEST(ContactSheetTest, ThumbnailsInRowsOfSixWithCaptionsAndACap)
{
    ContactSheet sheet;
    engine::Image caption;
    caption.assign(2, 2, std::vector<uint8_t>(16, 255));
    for (int i = 0; i < 7; ++i) sheet.add(frame(1280, 768, 0, 200), caption);
    sheet.add(engine::Image(), caption);
    EXPECT_EQ(sheet.size(), 7u) << "an empty frame is no screen";

    engine::Image picture = sheet.compose();
    EXPECT_EQ(picture.width(), 8 + 6 * (320 + 8));
    // A 1280x768 frame at 320 wide is 192 high. Seven frames need two rows, so the height is 8 + 2
    // * 222 = 452.
    EXPECT_EQ(picture.height(), 8 + 2 * (192 + 22 + 8));
    EXPECT_EQ(pixel(picture, 8 + 10, 8 + 10)[0], 0) << "the left half of the first frame";
    EXPECT_EQ(pixel(picture, 8 + 310, 8 + 10)[0], 200) << "its right half";
    EXPECT_EQ(pixel(picture, 8 + 328 + 310, 8 + 10)[0], 200) << "the second frame, beside it";
    EXPECT_EQ(pixel(picture, 8 + 10, 8 + 222 + 10)[0], 0) << "the seventh frame, on the next row";
    EXPECT_EQ(pixel(picture, 8 + 328 + 10, 8 + 222 + 10)[0], 32) << "no eighth frame: background";
    // The 2-pixel caption is centred in the 22-pixel strip, 10 below its top.
    int captionTop = 8 + 192 + (22 - 2) / 2;
    EXPECT_EQ(pixel(picture, 8 + 4, captionTop)[0], 255) << "the caption's text";
    EXPECT_EQ(pixel(picture, 8 + 20, captionTop)[0], 64) << "the caption strip";

    // Starts at the 7 already held, so 403 are offered and 3 exceed the cap.
    for (std::size_t i = sheet.size(); i < ContactSheet::maxThumbnails + 3; ++i) sheet.add(frame(64, 32, 9, 9), {});
    EXPECT_EQ(sheet.size(), ContactSheet::maxThumbnails);
    EXPECT_EQ(sheet.leftOut(), 3u);
    // 400 thumbnails at six a row fill 67 rows.
    EXPECT_EQ(sheet.compose().height(), 8 + 67 * (192 + 22 + 8)) << "cells as high as the highest thumbnail";
}

}  // namespace
