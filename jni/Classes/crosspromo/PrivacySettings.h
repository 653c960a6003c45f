#pragma once

// The maker's addresses shown by the privacy notice. Release builds set their own through the
// compile definitions; the defaults only keep other builds from pointing anywhere real.
#ifndef MEDIRUSH_PRIVACY_POLICY_URL
#define MEDIRUSH_PRIVACY_POLICY_URL "https://privacy.example.com/kids-games"
#endif
#ifndef MEDIRUSH_FEEDBACK_EMAIL
#define MEDIRUSH_FEEDBACK_EMAIL "support@example.com"
#endif

/// Build-time settings of the privacy notice.
struct PrivacySettings {
    /// The web page of the maker's privacy policy, opened by the notice's link.
    static constexpr const char* privacyPolicyUrl = MEDIRUSH_PRIVACY_POLICY_URL;
    /// The maker's address for questions, shown at the end of the notice.
    static constexpr const char* feedbackEmail = MEDIRUSH_FEEDBACK_EMAIL;
};
