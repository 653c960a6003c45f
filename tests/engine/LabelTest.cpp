#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <thread>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The tests need the Liberation fonts installed at these two paths. The sans font is also what a
// label is expected to fall back to when it finds nothing better.
const char* const systemSans = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const systemMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// Where the text's coverage lies in the label's texture, in pixels, rows from the top.
struct Ink {
    // The minima start far too high and the maxima below zero, so the first pixel found replaces
    // all four. A maximum still at -1 means that there was none.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    // The bounds are inclusive pixel indices: ink from column 90 to column 110 has its centre at
    // 100.
    float centreX() const { return (minX + maxX) / 2.0f; }
    float centreY() const { return (minY + maxY) / 2.0f; }
};

Ink inkOf(Label& label)
{
    Ink ink;
    Texture2D* texture = label.texture();
    // A label without text has no texture, and its ink counts as empty.
    if (!texture) return ink;
    // These are the pixels held for the renderer, which are there to read only because SetUp()
    // installs one that asks for them.
    const Image& image = texture->pendingPixels();
    // Alpha is the fourth byte of a pixel: at width 200, column 5 of row 2 is read at (2 * 200 +
    // 5) * 4 + 3 = 1623. Alpha up to 64 counts as blank, so faint smoothed edges don't widen the
    // box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixels()[(static_cast<std::size_t>(y) * image.width() + x) * 4 + 3] > 64) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

// Counts lines and not occurrences, so a line that holds the part twice counts once.
int countContaining(const std::vector<std::string>& lines, const std::string& part)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace

// Labels keep their pixels here (a renderer that "draws pixels"), so the tests can look at them.
class LabelTest : public testsupport::EngineFixture {
protected:
    void SetUp() override
    {
        // Has to come first, because the lines below use the fixture's director and data folder.
        EngineFixture::SetUp();
        director().setRenderer(std::make_unique<testsupport::RecordingRenderer>(true));
        // A resource folder of the test's own: no bundled font unless a test puts one there.
        resources = dataDir / "resources";
        // Creates both levels, the resource folder and the fonts folder inside it.
        fs::create_directories(resources / "fonts");
        FileUtils::instance().setResourceDirectory(resources.string());
    }
    void TearDown() override
    {
        // Undone in reverse order, so the fixture's own teardown runs with the recording renderer
        // no longer set.
        director().setRenderer(nullptr);
        EngineFixture::TearDown();
    }
    fs::path resources;
};

TEST_F(LabelTest, SizeInPointsFollowsTheFontSizeWhateverTheContentScale)
{
    Ref<Label> small = Label::create("Hello", "Arial", 20);
    Ref<Label> big = Label::create("Hello", "Arial", 40);
    ASSERT_TRUE(small && big);
    ASSERT_NE(small->texture(), nullptr);
    // Copied before the content scale changes, as the measure for the labels that follow.
    Size s = small->contentSize();
    EXPECT_GT(s.width, 30);
    EXPECT_NEAR(s.height, 23, 3);  // one line of Liberation Sans at 20 pixels
    EXPECT_NEAR(big->contentSize().width, 2 * s.width, 3);
    EXPECT_NEAR(big->contentSize().height, 2 * s.height, 3);

    // Applies to labels made from here on. The texture of `small` stays as drawn at scale 1 and
    // serves below as the reference for twice the pixels.
    director().setContentScaleFactor(2);
    Ref<Label> sharp = Label::create("Hello", "Arial", 20);
    // Drawn at twice the pixels, the same size in points.
    EXPECT_NEAR(sharp->contentSize().width, s.width, 1.5f);
    EXPECT_NEAR(sharp->contentSize().height, s.height, 1.5f);
    EXPECT_NEAR(sharp->texture()->pixelsWide(), 2 * small->texture()->pixelsWide(), 3);
}

TEST_F(LabelTest, FontNamesResolveWithOneLogLinePerUnusableName)
{
    // A monospaced font stands behind the bundled names, so a lookup that fell back to the sans
    // font would show in the path and in the glyph widths.
    fs::copy_file(systemMono, resources / "fonts/Mono.ttf");
    fs::copy_file(systemMono, resources / "fonts/SpaceRanger.ttf");
    // This file exists but can't be parsed, which tests a different failure from a name without a
    // file.
    std::ofstream(resources / "fonts/Corrupt.ttf") << "not a font at all";
    struct Case {
        const char* name;
        std::string expectedFile;
        const char* logged;  // part of the one log line, or null for none
    };
    // The last three names are unusable, and each must fall back to the sans font with one log
    // line. The empty name falls back as well, but silently.
    const Case cases[] = {
        {"Arial", systemSans, nullptr},
        {"", systemSans, nullptr},
        {"fonts/Mono.ttf", (resources / "fonts/Mono.ttf").string(), nullptr},
        {"resources/fonts/Mono.ttf", (resources / "fonts/Mono.ttf").string(), nullptr},  // from the folder above
        {"Space Ranger", (resources / "fonts/SpaceRanger.ttf").string(), nullptr},       // bundled under its name
        {"Comic Relief", systemSans, "Comic Relief"},
        {"fonts/Missing.ttf", systemSans, "fonts/Missing.ttf"},
        {"fonts/Corrupt.ttf", systemSans, "Corrupt.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log, so the lines counted below come from this case alone.
        takeLogLines();
        Ref<Label> first = Label::create("Abc", c.name, 18);
        // Uses the same name at another size. One log line for both labels shows that a bad name
        // is reported once, not again for each label or size.
        Ref<Label> second = Label::create("Abc", c.name, 24);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->fontFile(), c.expectedFile);
        EXPECT_EQ(second->fontFile(), c.expectedFile);
        EXPECT_NE(first->texture(), nullptr);
        std::vector<std::string> lines = takeLogLines();
        if (c.logged) {
            EXPECT_EQ(lines.size(), 1u);
            EXPECT_EQ(countContaining(lines, c.logged), 1);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
    // A monospaced font really is used: "iii" is as wide as "MMM" there, not in Liberation Sans.
    Ref<Label> monoThin = Label::create("iii", "fonts/Mono.ttf", 20),
               monoWide = Label::create("MMM", "fonts/Mono.ttf", 20);
    Ref<Label> sansThin = Label::create("iii", "Arial", 20), sansWide = Label::create("MMM", "Arial", 20);
    EXPECT_NEAR(monoThin->contentSize().width, monoWide->contentSize().width, 1);
    EXPECT_LT(sansThin->contentSize().width * 2, sansWide->contentSize().width);
}

TEST_F(LabelTest, BundledLiberationSansIsPreferredToTheSystemCopy)
{
    // Both copies hold the same font, so only the reported path can tell which one was used.
    fs::copy_file(systemSans, resources / "fonts/LiberationSans-Regular.ttf");
    Ref<Label> label = Label::create("Abc", "Arial", 20);
    EXPECT_EQ(label->fontFile(), (resources / "fonts/LiberationSans-Regular.ttf").string());
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapToTheFixedWidth)
{
    Ref<Label> one = Label::create("one", "Arial", 20);
    Ref<Label> three = Label::create("one\ntwo\nthree", "Arial", 20);
    EXPECT_EQ(three->lineCount(), 3);
    EXPECT_NEAR(three->contentSize().height, 3 * one->contentSize().height, 3);

    // A height of 0 leaves the height to follow the number of lines, while the width is fixed at
    // 120.
    Ref<Label> wrapped =
        Label::create("the quick brown fox jumps over the lazy dog", "Arial", 20, Size(120, 0), TextHAlignment::Left);
    EXPECT_GE(wrapped->lineCount(), 3);
    // The label is as wide as its box even where no line fills it.
    EXPECT_FLOAT_EQ(wrapped->contentSize().width, 120);
    EXPECT_NEAR(wrapped->contentSize().height, wrapped->lineCount() * one->contentSize().height, 3);
    Ink ink = inkOf(*wrapped);
    // The index is inclusive, so the ink must end at column 119 or before.
    EXPECT_LT(ink.maxX, 120);

    // A word wider than the box breaks inside itself rather than running out of it.
    Ref<Label> word = Label::create("Supercalifragilistic", "Arial", 20, Size(40, 0), TextHAlignment::Left);
    // Twenty letters without a space leave no word boundary to break at. Four lines would hold
    // five letters each.
    EXPECT_GE(word->lineCount(), 4);
    EXPECT_LT(inkOf(*word).maxX, 40);

    // Fixed dimensions win over the text's size, both ways.
    Ref<Label> boxed = Label::create("a\nb\nc\nd\ne\nf", "Arial", 20, Size(300, 50), TextHAlignment::Left);
    EXPECT_EQ(boxed->contentSize(), Size(300, 50));
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideTheBox)
{
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float centreX, centreY;  // expected ink centre in a 200 x 100 box, rows from the top
        float toleranceX, toleranceY;
    };
    // The outer cases get a wide tolerance because the centre depends on the text's own width: a
    // text 30 pixels wide and flush left is centred at 15, which lies within 10 ± 10.
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 10, 12, 10, 8},
        {TextHAlignment::Center, TextVAlignment::Center, 100, 50, 3, 4},
        {TextHAlignment::Right, TextVAlignment::Bottom, 190, 88, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Ref<Label> label = Label::create("Hm", "Arial", 20, Size(200, 100), c.h, c.v);
        Ink ink = inkOf(*label);
        // Without ink the bounds keep their starting values, and a centre worked out from them
        // would mean nothing.
        ASSERT_FALSE(ink.empty());
        EXPECT_NEAR(ink.centreX(), c.centreX, c.toleranceX);
        EXPECT_NEAR(ink.centreY(), c.centreY, c.toleranceY);
    }
    // Each line of a centred block is centred by itself.
    Ref<Label> block = Label::create("W\nWWWWW", "Arial", 20, Size(200, 0), TextHAlignment::Center);
    Ink ink = inkOf(*block);
    EXPECT_NEAR(ink.centreX(), 100, 3);
}

TEST_F(LabelTest, ChangesRedrawAndTheColourTintsTheQuad)
{
    Ref<Label> label = Label::create("Lives Saved: 0", "Arial", 15);
    EXPECT_STREQ(label->className(), "Label");
    EXPECT_TRUE(label->hasText());
    EXPECT_EQ(label->text(), "Lives Saved: 0");
    EXPECT_TRUE(label->imagePath().empty());
    float width = label->contentSize().width;
    label->setString("Lives Saved: 1000");
    EXPECT_EQ(label->text(), "Lives Saved: 1000");
    // No frame has run since setString(), so the new size must be there as soon as the call
    // returns.
    EXPECT_GT(label->contentSize().width, width);

    label->setColor({255, 0, 255});
    // The cast holds because SetUp() installed a renderer of exactly this type.
    auto& renderer = static_cast<testsupport::RecordingRenderer&>(director().renderer());
    // The label is in no scene, so the test opens a frame, visits the label and closes the frame
    // by hand.
    renderer.beginFrame({1280, 768}, {1280, 768}, {});
    label->visit(renderer, VisitState());
    renderer.endFrame();
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    EXPECT_EQ(batch.shader, ShaderKind::TexturedColor);
    EXPECT_EQ(batch.blend, BlendFunc::premultiplied());
    // The tint travels in the vertices. At full opacity premultiplying changes nothing, so the
    // label's colour arrives as it was set.
    EXPECT_EQ(batch.quads[0].topLeft.color, (Color4B{255, 0, 255, 255}));

    label->setString("");
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size());
    // The first frame's batch must be gone once a new frame begins. The list staying empty shows
    // that a label without a texture submits no quad.
    renderer.beginFrame({1280, 768}, {1280, 768}, {});
    label->visit(renderer, VisitState());
    renderer.endFrame();
    EXPECT_TRUE(renderer.batches.empty());
}

TEST_F(LabelTest, AnyUtf8TextDrawsWithoutHarm)
{
    // Covers characters of several bytes, glyphs the font may lack, bytes that are not valid
    // UTF-8, and text with nothing visible in it.
    const std::string texts[] = {
        "Café naïve Ærø",
        "emoji the font lacks: \xF0\x9F\x98\x80\xF0\x9F\x8F\xA5",
        "broken bytes \xFF\xFE\x80 and a cut-off sequence \xE2\x82",
        "\n\n",
        "           ",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Ref<Label> label = Label::create(text, "Arial", 20);
        ASSERT_TRUE(label);
        // The label hands back the very bytes it was given, invalid ones included, so drawing must
        // not repair the stored text.
        EXPECT_EQ(label->text(), text);
        // A box narrower than the font size forces breaks nearly everywhere, also next to broken
        // or missing characters.
        Ref<Label> narrow = Label::create(text, "Arial", 20, Size(15, 0), TextHAlignment::Center);
        ASSERT_TRUE(narrow);
        EXPECT_FLOAT_EQ(narrow->contentSize().width, 15);
    }
    // Multi-byte characters wrap at character boundaries.
    Ref<Label> accents = Label::create("ééééééééééééé", "Arial", 20, Size(30, 0), TextHAlignment::Left);
    // There is no space to break at, and an é takes two bytes in UTF-8, so the wrapping has to
    // step by characters and not by bytes.
    EXPECT_GE(accents->lineCount(), 3);
}

TEST_F(LabelTest, AbsurdSizesAreHeldToWhatATextureCanBe)
{
    Ref<Label> hugeFont = Label::create("Hi", "Arial", 1e7f);
    ASSERT_TRUE(hugeFont && hugeFont->texture());
    // Neither side of a texture may exceed 4096 pixels, whatever font size was asked for.
    EXPECT_LE(hugeFont->texture()->pixelsHigh(), 4096);
    Ref<Label> hugeBox = Label::create("Hi", "Arial", 20, Size(1e6f, 30), TextHAlignment::Center);
    ASSERT_TRUE(hugeBox && hugeBox->texture());
    EXPECT_LE(hugeBox->texture()->pixelsWide(), 4096);
    // Only the texture is held down to the limit. The size in points stays as requested, so layout
    // that relies on it does not shift.
    EXPECT_EQ(hugeBox->contentSize(), Size(1e6f, 30));
    // NaN fails every ordered comparison, so a check such as size < 1 lets it through. The label
    // must still come out with a usable height.
    Ref<Label> noSize = Label::create("Hi", "Arial", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(noSize);
    EXPECT_GT(noSize->contentSize().height, 0);
}

// Fonts listed ahead are opened and warmed off the frame: a frame takes them once done, a label
// that wants one while it is queued or being warmed gets that font (none opens twice, none is
// lost), and a font file that will not open is replaced by the fall-back at the same size.
TEST_F(LabelTest, FontsListedAheadOpenOffTheFrameAndLabelsTakeThem)
{
    const std::size_t before = Label::openFonts();
    Label::preloadFont("", 17, "ab");
    Label::preloadFont("Arial", 19, "\xc3\xa9t\xc3\xa9");  // "été"
    for (int i = 0; i < 1000 && Label::openFonts() < before + 2; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Label::openFonts(), before + 2) << "the frames take the fonts as they are done";
    ASSERT_TRUE(Label::create("ab", "Arial", 17));
    ASSERT_TRUE(Label::create("été", "", 19));
    EXPECT_EQ(Label::openFonts(), before + 2);

    // Labels asking at once, from the last listed to the first: some are queued, one is being
    // warmed, some are done.
    for (int size = 61; size <= 70; ++size) Label::preloadFont("", static_cast<float>(size), "0123456789");
    for (int size = 70; size >= 61; --size) {
        Ref<Label> label = Label::create("42", "", static_cast<float>(size));
        ASSERT_TRUE(label && label->texture()) << size;
    }
    Label::finishPreloadingFonts();
    EXPECT_EQ(Label::openFonts(), before + 12);

    std::ofstream(resources / "fonts/Corrupt.ttf") << "not a font at all";
    takeLogLines();
    Label::preloadFont("fonts/Corrupt.ttf", 27, "x");
    Label::finishPreloadingFonts();
    EXPECT_EQ(countContaining(takeLogLines(), "cannot open font"), 1);
    EXPECT_EQ(Label::openFonts(), before + 13) << "Liberation Sans at 27 instead";
    Ref<Label> fallen = Label::create("x", "fonts/Corrupt.ttf", 27);
    ASSERT_TRUE(fallen);
    EXPECT_EQ(fallen->fontFile(), systemSans);
    EXPECT_EQ(Label::openFonts(), before + 13);
    EXPECT_TRUE(takeLogLines().empty());
}

// Labels that draw the same text the same way share one texture, drawn once; anything that
// changes the drawing (text, size, box, alignment, scale) draws another, and a label that
// changes its text leaves the others' pixels as they were. Only the texts labels are made with
// are kept, so many of them, and none larger than a megabyte.
TEST_F(LabelTest, LabelsDrawingTheSameTextShareOneTexture)
{
    Ref<Label> first = Label::create("Same", "Arial", 22);
    Ref<Label> second = Label::create("Same", "", 22);  // the same font file
    ASSERT_TRUE(first && second && first->texture());
    EXPECT_EQ(first->texture(), second->texture());
    EXPECT_EQ(first->contentSize(), second->contentSize());
    EXPECT_EQ(first->lineCount(), second->lineCount());
    Ref<Label> others[] = {
        Label::create("Samf", "Arial", 22),
        Label::create("Same", "Arial", 23),
        Label::create("Same", "Arial", 22, Size(200, 0), TextHAlignment::Left),
        Label::create("Same", "Arial", 22, Size(200, 0), TextHAlignment::Right),
        Label::create("Same", "Arial", 22, Size(200, 60), TextHAlignment::Right, TextVAlignment::Bottom),
    };
    std::set<const Texture2D*> textures{first->texture()};
    for (const Ref<Label>& other : others) textures.insert(other->texture());
    EXPECT_EQ(textures.size(), std::size(others) + 1);

    const std::vector<uint8_t> pixels = first->texture()->pendingPixels().pixels();
    second->setString("Other");
    EXPECT_NE(second->texture(), first->texture());
    EXPECT_EQ(first->texture()->pendingPixels().pixels(), pixels);

    // A text set later is shared when kept already, and not kept itself.
    second->setString("Same");
    EXPECT_EQ(second->texture(), first->texture());
    second->setString("Counted");
    EXPECT_NE(Label::create("Counted", "Arial", 22)->texture(), second->texture());

    director().setContentScaleFactor(2);
    Ref<Label> sharp = Label::create("Same", "Arial", 22);
    EXPECT_NE(sharp->texture(), first->texture());
    EXPECT_NEAR(sharp->contentSize().width, first->contentSize().width, 1.5f);
    director().setContentScaleFactor(1);

    for (int i = 0; i < 300; ++i) ASSERT_TRUE(Label::create(std::to_string(i), "Arial", 22));
    EXPECT_NE(Label::create("Same", "Arial", 22)->texture(), first->texture()) << "the oldest text was let go";
    Ref<Label> huge = Label::create("MMMMMMMM", "Arial", 300);
    ASSERT_TRUE(huge && huge->texture());
    EXPECT_GT(huge->texture()->pixelsWide() * huge->texture()->pixelsHigh() * 4, 1 << 20);
    EXPECT_NE(Label::create("MMMMMMMM", "Arial", 300)->texture(), huge->texture());
}

// Texts listed ahead, one or several at a time, are drawn before a label wants them and kept for
// it: with a font still queued, on the font's thread (the same pixels as a label draws); with a
// font open, by the frames, one a frame; with a font a label takes while it is queued, by the
// frames after.
TEST_F(LabelTest, TextsListedAheadAreDrawnBeforeALabelWantsThem)
{
    const Size box(200, 60);
    std::size_t kept = Label::keptTexts();
    Label::preloadText("Ward 3", "Arial", 41, box, TextHAlignment::Center, TextVAlignment::Center);
    Label::preloadTexts({"two\nlines", "one line"}, "", 41);
    Label::finishPreloadingFonts();
    EXPECT_EQ(Label::keptTexts(), kept + 3);
    Ref<Label> ward = Label::create("Ward 3", "", 41, box, TextHAlignment::Center, TextVAlignment::Center);
    Ref<Label> lines = Label::create("two\nlines", "Arial", 41);
    ASSERT_TRUE(ward && ward->texture() && lines && lines->texture() && Label::create("one line", "Arial", 41));
    EXPECT_EQ(Label::keptTexts(), kept + 3) << "the labels drew nothing";
    EXPECT_EQ(ward->contentSize(), box);
    EXPECT_EQ(lines->lineCount(), 2);
    EXPECT_EQ(Label::create("Ward 3", "Arial", 41, box, TextHAlignment::Center, TextVAlignment::Center)->texture(),
              ward->texture());

    // The font is open now: the frames draw what is listed, one text a frame.
    kept = Label::keptTexts();
    Label::preloadTexts({"Later", "", "Later still"}, "Arial", 41);  // nothing drawn for an empty text
    Label::preloadText("Ward 3", "Arial", 41, box, TextHAlignment::Center, TextVAlignment::Center);  // kept
    EXPECT_EQ(Label::keptTexts(), kept);
    frame();
    EXPECT_EQ(Label::keptTexts(), kept + 1);
    frame();
    EXPECT_EQ(Label::keptTexts(), kept + 2);
    frame();
    EXPECT_EQ(Label::keptTexts(), kept + 2);

    // Fonts queued behind others, taken by labels at once (some queued, one being warmed, some
    // done): their texts are still drawn, each once.
    kept = Label::keptTexts();
    for (int size = 81; size <= 88; ++size) Label::preloadFont("", static_cast<float>(size), "0123456789");
    for (int size = 81; size <= 88; ++size) Label::preloadText("88", "", static_cast<float>(size));
    for (int size = 88; size >= 81; --size) ASSERT_TRUE(Label::create("0", "", static_cast<float>(size)));
    Label::finishPreloadingFonts();
    EXPECT_EQ(Label::keptTexts(), kept + 16) << "eight labels' texts and the eight listed";

    // What the font's thread drew is what a label draws: pushed out of the kept texts, the text
    // is drawn anew by a label (set later, it is not kept) and compared.
    const std::vector<uint8_t> drawnAhead = ward->texture()->pendingPixels().pixels();
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(Label::create(std::to_string(i), "Arial", 22));
    Ref<Label> fresh = Label::create("?", "Arial", 41, box, TextHAlignment::Center, TextVAlignment::Center);
    fresh->setString("Ward 3");
    ASSERT_NE(fresh->texture(), ward->texture());
    EXPECT_EQ(fresh->texture()->pendingPixels().pixels(), drawnAhead);
}
