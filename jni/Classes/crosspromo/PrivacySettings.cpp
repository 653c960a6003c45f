#include "PrivacySettings.h"

// Only this file receives the two values from the build (the CMake file of jni/).
#ifndef MEDIRUSH_PRIVACY_POLICY_URL
#error "MEDIRUSH_PRIVACY_POLICY_URL is set by the game library's build"
#endif
#ifndef MEDIRUSH_FEEDBACK_EMAIL
#error "MEDIRUSH_FEEDBACK_EMAIL is set by the game library's build"
#endif

const char* PrivacySettings::privacyPolicyUrl() { return MEDIRUSH_PRIVACY_POLICY_URL; }

const char* PrivacySettings::feedbackEmail() { return MEDIRUSH_FEEDBACK_EMAIL; }
