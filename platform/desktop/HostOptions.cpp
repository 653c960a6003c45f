#include "HostOptions.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

bool parseFrameSize(const std::string& text, engine::Size& out)
{
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    auto r1 = std::from_chars(text.data(), text.data() + x, w);
    auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
        r2.ptr != text.data() + text.size())
        return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

}  // namespace

const char* HostOptions::usage()
{
    return "usage: medirush [--frame-size WxH] [--seed N] [--data-dir DIR] [--resources DIR]\n"
           "                [--recreate-context-after S]\n"
           "       medirush --headless --script FILE [--render] [--seed N] [--data-dir DIR]\n"
           "                [--resources DIR] [--frame-size WxH]\n"
           "       medirush [--headless --demo-time S] --demo [--seed N] [--data-dir DIR]\n";
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error)
{
    HostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--render") {
            o.render = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--demo-time") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.demoSeconds = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.demoSeconds >= 0) || o.demoSeconds > 1e6f) {
                error = "--demo-time needs game seconds from 0 to 1000000, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(o.scriptFile)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--resources") {
            if (!value(o.resourceDir)) return std::nullopt;
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (arg == "--frame-size") {
            if (!value(v)) return std::nullopt;
            if (!parseFrameSize(v, o.frameSize)) {
                error = "--frame-size needs WIDTHxHEIGHT in pixels, such as 1280x768, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--recreate-context-after") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.recreateContextAfterSeconds = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || o.recreateContextAfterSeconds < 0) {
                error = "--recreate-context-after needs seconds, not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (o.demo && !o.scriptFile.empty()) {
        error = "--demo plays by itself; it takes no --script";
        return std::nullopt;
    }
    if (o.headless && o.scriptFile.empty() && !o.demo && !o.help) {
        error = "--headless needs --script FILE or --demo";
        return std::nullopt;
    }
    return o;
}
