#pragma once

#include <cstdint>
#include <string_view>

/// The ad networks' account identifiers of this build. They are build settings (CMake cache
/// variables of jni/CMakeLists.txt, passed to AdSettings.cpp alone), so an account change is a
/// rebuild with other values and never an edit of the mediation code; a value of the wrong
/// form fails the build.
struct AdSettings {
    std::string_view chartboostAppId;         ///< 24 hexadecimal digits
    std::string_view chartboostAppSignature;  ///< 40 hexadecimal digits
    std::int32_t heyzapNumber;                ///< 9 digits
    std::string_view leadboltSectionId;       ///< 9 digits
    std::string_view inMobiAppId;             ///< 32 hexadecimal digits
    std::int64_t inMobiPlacementLarge;        ///< 10 digits; frames 720 pixels high or more
    std::int64_t inMobiPlacementMedium;       ///< 10 digits; frames 468 to 719 pixels high
    std::int64_t inMobiPlacementSmall;        ///< 10 digits; frames 320 to 467 pixels high

    /// The values this build was made with.
    static const AdSettings& current();
};
