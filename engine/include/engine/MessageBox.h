#pragma once

#include <functional>
#include <string>

namespace engine {

/// Shows a message to the user: logged always; a host may also show a real dialog.
void messageBox(const std::string& message, const std::string& title);
/// The host's dialog, or none (headless).
void setMessageBoxHandler(std::function<void(const std::string& message, const std::string& title)> handler);

}  // namespace engine
