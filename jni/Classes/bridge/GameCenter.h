#pragma once

#include <string>

/// The Google Play games service through the app's games helper.
class GameCenter {
public:
    /// True only when the player is signed in.
    static bool isSignedIn();
    /// The player's e-mail address, or " " when there is none; the same string is overwritten by the next call.
    static const std::string& getUserEmailAddress();
    /// The player's auth token, or " " when there is none; the same string is overwritten by the next call.
    static const std::string& getUserGPAuthToken();
};
