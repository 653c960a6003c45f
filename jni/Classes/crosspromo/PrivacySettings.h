#pragma once

/// Build-time settings of the privacy notice: the CMake cache variables
/// MEDIRUSH_PRIVACY_POLICY_URL and MEDIRUSH_FEEDBACK_EMAIL, whose defaults are placeholders.
class PrivacySettings {
public:
    PrivacySettings() = delete;

    /// The web page of the maker's privacy policy, opened by the notice's link.
    static const char* privacyPolicyUrl();
    /// The maker's address for questions, shown at the end of the notice.
    static const char* feedbackEmail();
};
