#pragma once

#include <string>

/// Leadbolt through the app's ad handler.
class LeadboltX {
public:
    /// Starts Leadbolt for the section `sectionId`.
    static void startAds(const std::string& sectionId);
    /// Hides the Leadbolt banner.
    static void hideBannerAds();
};
