#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "AutomationRunner.h"
#include "AutomationScript.h"
#include "DesktopHost.h"
#include "HostOptions.h"
#include "WindowHost.h"
#include "engine/Host.h"

namespace {

int runHeadless(const HostOptions& options)
{
    std::ifstream in(options.scriptFile);
    if (!in) {
        std::fprintf(stderr, "medirush: cannot read script \"%s\"\n", options.scriptFile.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto commands = parseScript(text.str(), error);
    if (!commands) {
        std::fprintf(stderr, "medirush: %s\n", error.c_str());
        return 2;
    }
    if (!desktophost::startGame(options, error)) {
        std::fprintf(stderr, "medirush: %s\n", error.c_str());
        return 1;
    }
    if (!error.empty()) std::fprintf(stderr, "medirush: %s\n", error.c_str());
    AutomationRunner runner(std::cout, std::cerr, nullptr);
    int status = runner.run(*commands);
    engine::host::shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = HostOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "medirush: %s\n%s", error.c_str(), HostOptions::usage());
        return 2;
    }
    if (options->help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (options->headless) return runHeadless(*options);
    return runInWindow(*options);
}
