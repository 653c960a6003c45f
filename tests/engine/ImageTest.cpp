/*
 * Loads sample pictures and checks the pixels they decode to, or that they are refused. The tests
 * read pixels as four bytes each with alpha last, which is why their loops start at index 3 and
 * step by 4. For broken files the check goes on from Image to Sprite and to the log, as a sprite
 * must still be created when its picture can't be loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "EngineFixture.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// The build has to define the macro as a string naming the folder that holds the samples.
std::string dataFile(const std::string& relative) { return std::string(MEDIRUSH_TEST_DATA_DIR) + "/" + relative; }

class ImageTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(ImageTest, InterlacedAndPlainPngsOfEveryKindDecodeToTheSamePixels)
{
    struct Kind {
        const char* name;
        bool hasAlpha;
    };
    // Each name is the common tail of two PngSuite files, "basn" for the plain and "basi" for the
    // interlaced one. It gives colour type and bit depth: 2c16 is RGB with 16 bits per channel.
    const Kind kinds[] = {{"0g01", false}, {"0g16", false}, {"2c08", false}, {"2c16", false},
                          {"3p04", false}, {"4a08", true},  {"6a08", true},  {"6a16", true}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Image plain, interlaced;
        ASSERT_TRUE(plain.loadFile(dataFile(std::string("pngsuite/basn") + kind.name + ".png")));
        ASSERT_TRUE(interlaced.loadFile(dataFile(std::string("pngsuite/basi") + kind.name + ".png")));
        EXPECT_EQ(plain.width(), 32);
        EXPECT_EQ(plain.height(), 32);
        EXPECT_EQ(plain.pixels(), interlaced.pixels());
        bool translucent = false;
        // A 32 x 32 picture has 4096 bytes, so this visits 3, 7 and so on up to 4095. A single
        // alpha below 255 is enough.
        for (std::size_t i = 3; i < plain.pixels().size(); i += 4) translucent |= plain.pixels()[i] != 255;
        EXPECT_EQ(translucent, kind.hasAlpha);
    }
}

TEST_F(ImageTest, ATransparentColourBecomesTransparentPixels)
{
    Image image;
    ASSERT_TRUE(image.loadFile(dataFile("pngsuite/tbrn2c08.png")));
    int transparent = 0;
    // Counts only pixels that are fully transparent, as the marked colour must give an alpha of
    // exactly 0.
    for (std::size_t i = 3; i < image.pixels().size(); i += 4) transparent += image.pixels()[i] == 0;
    EXPECT_GT(transparent, 0);
}

TEST_F(ImageTest, BrokenPicturesAreRefusedAndGiveSpritesWithoutTexture)
{
    // The last name has no file behind it, so a failed open is held to the same results as a
    // failed decode.
    const char* broken[] = {"pngsuite/xc1n0g08.png",
                            "pngsuite/xc9n2c08.png",
                            "pngsuite/xcrn0g04.png",
                            "pngsuite/xcsn0g01.png",
                            "pngsuite/xd0n2c08.png",
                            "pngsuite/xd3n2c08.png",
                            "pngsuite/xd9n2c08.png",
                            "pngsuite/xdtn0g01.png",
                            "pngsuite/xhdn0g08.png",
                            "pngsuite/xlfn0g04.png",
                            "pngsuite/xs1n0g01.png",
                            "pngsuite/xs2n0g01.png",
                            "pngsuite/xs4n0g01.png",
                            "pngsuite/xs7n0g01.png",
                            "images-bad/jpeg-missing-sof.jpg",
                            "images-bad/jpeg-null_height.jpg",
                            "images-bad/jpeg-invalid-dimensions.jpg",
                            "images-bad/tiff-divide-by-zero-000015.tif",
                            "images-bad/png-chunk-past-the-end.png",
                            "no-such-picture.png"};
    for (const char* file : broken) {
        SCOPED_TRACE(file);
        // A picture that went missing would be refused too, without showing anything.
        if (std::string_view(file) != "no-such-picture.png") {
            ASSERT_TRUE(std::filesystem::exists(dataFile(file)));
        }
        Image image;
        EXPECT_FALSE(image.loadFile(dataFile(file)));
        EXPECT_TRUE(image.empty());
        // Throws away what the direct load may have logged, so the one line expected below belongs
        // to Sprite::create().
        takeLogLines();
        Ref<Sprite> sprite = Sprite::create(dataFile(file));
        // Callers get a real node of zero size and not a null reference, so they can go on using
        // it without a check.
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->contentSize(), Size());
        std::vector<std::string> lines = takeLogLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
    }
}

TEST_F(ImageTest, HostileHeadersNeitherCrashNorAllocateWithoutBound)
{
    // Each may be refused or give a picture of the size it really holds, nothing else.
    const char* hostile[] = {"images-bad/jpeg-max_size.jpg", "images-bad/tiff-oom-crash-000037.tif",
                             "images-bad/tiff-inf-loop-000040.tif"};
    for (const char* file : hostile) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(std::filesystem::exists(dataFile(file)));
        Image image;
        // Refusal is a valid result too. The size checks apply only to a picture that was
        // accepted.
        if (image.loadFile(dataFile(file))) {
            // Widened before multiplying, since 65535 x 65535 is 4294836225 and does not fit an
            // int. The bound is 16777216 pixels, or 64 MiB at four bytes each.
            EXPECT_LE(static_cast<long long>(image.width()) * image.height(), 4096LL * 4096);
            EXPECT_EQ(image.pixels().size(), static_cast<std::size_t>(image.width()) * image.height() * 4);
        }
    }
}
