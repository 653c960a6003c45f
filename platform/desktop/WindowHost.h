#pragma once

#include "HostOptions.h"

/// Plays the game in a desktop window. Returns the program's exit status.
int runInWindow(const HostOptions& options);
