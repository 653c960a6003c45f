/*
 * Checks the two string conversions of JniHelper against tables of matching UTF-8 and UTF-16 text.
 * Well-formed rows run in both directions. Ill-formed rows run one way, because U+FFFD no longer
 * tells which bytes or surrogate it replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/JniHelper.h"

using engine::JniHelper;

namespace {

struct ConversionCase {
    const char* name;
    // Held as std::string, not a plain literal, so that a row can carry a NUL: "embedded nul"
    // passes its length of 3, where a bare literal would end after "a".
    std::string utf8;
    std::u16string utf16;
};

// Well-formed text: both directions give each other back exactly.
const ConversionCase wellFormed[] = {
    {"empty", "", u""},
    {"ascii", "GASendEvent game_start", u"GASendEvent game_start"},
    {"latin1 accents", "Caf\xC3\xA9 na\xC3\xAFve \xC3\x9C", u"Caf\u00E9 na\u00EFve \u00DC"},
    {"bmp", "\xE2\x82\xAC \xE4\xB8\xAD \xEF\xBF\xBD", u"\u20AC \u4E2D \uFFFD"},
    {"non-bmp emoji", "ok \xF0\x9F\x98\x80!", u"ok \U0001F600!"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(JniStringConversionTest, WellFormedTextRoundTrips)
{
    for (const ConversionCase& c : wellFormed) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JniHelper::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(JniHelper::utf16ToUtf8(c.utf16), c.utf8);
    }
}

// Each maximal ill-formed subsequence becomes one U+FFFD and the text after it survives.
TEST(JniStringConversionTest, InvalidUtf8BecomesReplacementCharacters)
{
    // The count of U+FFFD shows where the input is split. F0 9F 98 is a proper start of a
    // four-byte sequence and gives one; in ED A0 80, A0 may not follow ED, so three bytes give
    // three. "\xC3" "A" stays two literals because "\xC3A" would read the A as a hex digit.
    const ConversionCase invalid[] = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"lead byte at the end", "a\xC3", u"a\uFFFD"},
        {"truncated emoji", "a\xF0\x9F\x98z", u"a\uFFFDz"},
        {"truncated emoji then a whole one", "\xF0\x9F\x98\xF0\x9F\x98\x80", u"\uFFFD\U0001F600"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"never valid bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
        {"accent cut by ascii",
         "\xC3"
         "A",
         u"\uFFFDA"},
        {"modified utf-8 nul", "\xC0\x80", u"\uFFFD\uFFFD"},
    };
    for (const ConversionCase& c : invalid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JniHelper::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(JniStringConversionTest, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const ConversionCase invalid[] = {
        {"lone high", "a\xEF\xBF\xBDz", std::u16string{u'a', char16_t(0xD83D), u'z'}},
        {"lone low", "\xEF\xBF\xBD", std::u16string{char16_t(0xDE00)}},
        {"high at the end", "a\xEF\xBF\xBD", std::u16string{u'a', char16_t(0xD83D)}},
        {"swapped pair", "\xEF\xBF\xBD\xEF\xBF\xBD", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}},
    };
    for (const ConversionCase& c : invalid) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JniHelper::utf16ToUtf8(c.utf16), c.utf8);
    }
}

}  // namespace
