#pragma once

#include "engine/Application.h"

/// The game's application: starts the first screen and follows the app between foreground
/// and background.
class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
