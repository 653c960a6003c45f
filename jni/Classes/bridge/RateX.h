#pragma once

#include <string>

/// Store rating through the app's ad handler.
class RateX {
public:
    /// Asks the player to rate the game; `text` goes to the Java side as it is.
    static void rateApp(const std::string& text);
};
