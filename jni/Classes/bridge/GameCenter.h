#pragma once

#include <optional>
#include <string>

/// The Google Play games service through the app's games helper.
class GameCenter {
public:
    /// What a signed-in check reports, for a stand-in.
    struct Account {
        bool signedIn = false;
        std::string emailAddress = " ";
        std::string authToken = " ";
    };

    /// True only when the player is signed in.
    static bool isSignedIn();
    /// The player's e-mail address, or " " when there is none; the same string is overwritten by the next call.
    static const std::string& getUserEmailAddress();
    /// The player's auth token, or " " when there is none; the same string is overwritten by the next call.
    static const std::string& getUserGPAuthToken();
    /// Where the process has no Java side (the desktop program, tests), `account` answers the
    /// three questions above instead of the host; an empty one puts the host back.
    static void setStandIn(std::optional<Account> account);
};
