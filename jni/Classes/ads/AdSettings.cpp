/*
 * Gathers the account identifiers from the compile definitions into one constexpr object and
 * checks their form during the build. The helper functions are constexpr so that the
 * static_asserts can run them on that object, which leaves current with nothing to check at run
 * time.
 */
#include "AdSettings.h"

#ifndef MEDIRUSH_CHARTBOOST_APP_ID
#error "the ad settings come from jni/CMakeLists.txt; this file must be built with its compile definitions"
#endif

namespace {

constexpr bool isDigits(std::string_view text, std::size_t length)
{
    if (text.size() != length) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

constexpr bool isHex(std::string_view text, std::size_t length)
{
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Works out the smallest number with that many digits: for 9, low ends at 100000000 and values up
// to 999999999 pass. Zero and negative values fail.
constexpr bool hasDigits(std::int64_t value, int digits)
{
    std::int64_t low = 1;
    for (int i = 1; i < digits; ++i) low *= 10;
    return value >= low && value < low * 10;
}

// The values are matched to the fields of AdSettings by position, so both orders must change
// together. Swapping two InMobi placements would still compile, as they share a type and a digit
// count.
constexpr AdSettings settings{
    MEDIRUSH_CHARTBOOST_APP_ID,       MEDIRUSH_CHARTBOOST_APP_SIGNATURE,
    MEDIRUSH_HEYZAP_NUMBER,           MEDIRUSH_LEADBOLT_SECTION_ID,
    MEDIRUSH_INMOBI_APP_ID,           MEDIRUSH_INMOBI_PLACEMENT_LARGE,
    MEDIRUSH_INMOBI_PLACEMENT_MEDIUM, MEDIRUSH_INMOBI_PLACEMENT_SMALL,
};

static_assert(isHex(settings.chartboostAppId, 24), "MEDIRUSH_CHARTBOOST_APP_ID must be 24 hexadecimal digits");
static_assert(isHex(settings.chartboostAppSignature, 40),
              "MEDIRUSH_CHARTBOOST_APP_SIGNATURE must be 40 hexadecimal digits");
static_assert(hasDigits(settings.heyzapNumber, 9), "MEDIRUSH_HEYZAP_NUMBER must be a 9-digit number");
static_assert(isDigits(settings.leadboltSectionId, 9), "MEDIRUSH_LEADBOLT_SECTION_ID must be 9 digits");
static_assert(isHex(settings.inMobiAppId, 32), "MEDIRUSH_INMOBI_APP_ID must be 32 hexadecimal digits");
static_assert(hasDigits(settings.inMobiPlacementLarge, 10) && hasDigits(settings.inMobiPlacementMedium, 10) &&
                  hasDigits(settings.inMobiPlacementSmall, 10),
              "the MEDIRUSH_INMOBI_PLACEMENT_* ids must be 10-digit numbers");

}  // namespace

const AdSettings& AdSettings::current() { return settings; }
