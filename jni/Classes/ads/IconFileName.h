#pragma once

#include <string>

/// The file name (without ".png") under which a promoted game's icon is kept in the writable
/// folder. A server-supplied game name is used as it is only when it is 1 to 64 of
/// [A-Za-z0-9_-]; any other name becomes "game-" and a stable hash of it, so that no name can
/// point outside the folder or at another file.
std::string iconFileName(const std::string& gameName);
