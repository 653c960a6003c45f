/*
 * Keeps a process-wide pointer to the one live Application, set on construction and cleared on
 * destruction, and runs it through applicationDidFinishLaunching.
 */
#include "engine/Application.h"

#include <cassert>

namespace engine {

namespace {
Application* current = nullptr;
}

Application::Application()
{
    assert(!current && "a second Application: there is one a process");
    current = this;
}

Application::~Application()
{
    if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

bool Application::run() { return applicationDidFinishLaunching(); }

}  // namespace engine
