#pragma once

#include <string>

/// The cross-promotion views by name, for hosts and tools that open them from outside (no
/// screen of the game does): "LoadingScene" and "PlayGameScene" lead on to the waiting room;
/// "HouseIconsBannerLayer" slides the banner into the running screen.
namespace CrossPromoEntry {
/// Names that `open` knows, comma-separated, for messages.
const char* knownNames();
/// Replaces the running screen by the view `name`, or adds the banner to it; false with
/// `error` set for a name it does not know or a view that cannot be built.
[[nodiscard]] bool open(const std::string& name, std::string& error);
}  // namespace CrossPromoEntry
