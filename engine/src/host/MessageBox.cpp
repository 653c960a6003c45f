/*
 * Logs each message and then passes it to one replaceable handler, if one is set.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

namespace engine {

namespace {
std::function<void(const std::string&, const std::string&)>& handler()
{
    // Allocated once and never freed, so messages sent during static destruction still find it.
    static auto* h = new std::function<void(const std::string&, const std::string&)>();
    return *h;
}
}  // namespace

void messageBox(const std::string& message, const std::string& title)
{
    logLine("MessageBox: " + title + ": " + message);
    if (handler()) handler()(message, title);
}

void setMessageBoxHandler(std::function<void(const std::string&, const std::string&)> h) { handler() = std::move(h); }

}  // namespace engine
