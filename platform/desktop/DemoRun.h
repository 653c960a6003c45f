#pragma once

#include "HostOptions.h"

/// `--headless --demo`: the demo plays `--demo-time` seconds of game time with the null
/// renderer and prints one dump line at every change of screen. Returns the exit status.
int runHeadlessDemo(const HostOptions& options);
