/*
 * Turns the command line into a HostOptions, or into one error message and no options. Each
 * argument is looked up in the flag table, then in the text table, and then compared with the
 * options whose values are numbers or sizes. Once all arguments are read, the combinations are
 * checked, since options may come in any order and a conflict shows only when the whole line is
 * known. The first problem found ends the parse.
 */
#include "HostOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "ads/ServerSettings.h"

namespace {

constexpr int minFrameSide = 16;
constexpr int maxFrameSide = 16384;
// Keep this limit and the next whole and within the range of int: the error messages cast them to
// int so as to print 86400 and not 86400.000000.
constexpr float maxRecreateContextSeconds = 86400;
constexpr float maxDemoSeconds = 1e6f;

// The options that take no value, and those whose value is kept as it is.
struct FlagOption {
    const char* name;
    // A pointer to member: the table names the field, and parse applies it to the object it is
    // filling. A new plain flag needs only a field and a row, and two names may share a field, as
    // --help and -h do.
    bool HostOptions::*field;
};
constexpr FlagOption flagOptions[] = {
    {"--headless", &HostOptions::headless}, {"--render", &HostOptions::render},
    {"--help", &HostOptions::help},         {"-h", &HostOptions::help},
    {"--demo", &HostOptions::demo},
};
struct TextOption {
    const char* name;
    std::string HostOptions::*field;
};
// These values are stored without a check, apart from the configuration server's address, which
// parse tests right after storing it.
constexpr TextOption textOptions[] = {
    {"--script", &HostOptions::scriptFile},          {"--data-dir", &HostOptions::dataDir},
    {"--config-server", &HostOptions::configServer}, {"--open-scene", &HostOptions::openScene},
    {"--resources", &HostOptions::resourceDir},      {"--demo-sheet", &HostOptions::demoSheet},
};

// Reads a size such as 1280x768: the first x splits the text, and each side must be a whole number
// with nothing left over. So 1280x768x2 fails because the second number stops at the next x, and
// x768 fails because its first side is empty. The output is written only on success.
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
    // A minus sign gets through from_chars for an int, so the lower limit also turns away negative
    // sides.
    if (w < minFrameSide || h < minFrameSide || w > maxFrameSide || h > maxFrameSide) return false;
    out = engine::Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

}  // namespace

const char* HostOptions::usage()
{
    return "usage: medirush [--frame-size WxH] [--seed N] [--data-dir DIR] [--resources DIR]\n"
           "                [--config-server URL] [--open-scene NAME] [--recreate-context-after S]\n"
           "       medirush --headless --script FILE [--render] [--seed N] [--data-dir DIR]\n"
           "                [--resources DIR] [--frame-size WxH] [--config-server URL] [--open-scene NAME]\n"
           "       medirush --demo [--seed N] [--data-dir DIR] [--frame-size WxH]\n"
           "       medirush --headless --demo [--demo-time S] [--render --demo-sheet FILE] [--seed N] [--data-dir "
           "DIR]\n";
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error)
{
    HostOptions o;
    // Zero is a valid demo time, so the number alone cannot show that the option was given; the
    // check on combinations needs to know.
    bool demoTimeGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the value and moves i onto it, so the loop does not read it
        // again as an option. It is taken whatever it looks like: in "--seed --demo" the text
        // --demo becomes the seed's value and is then refused as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto flag = std::find_if(std::begin(flagOptions), std::end(flagOptions),
                                 [&](const FlagOption& option) { return arg == option.name; });
        if (flag != std::end(flagOptions)) {
            o.*flag->field = true;
            continue;
        }
        auto text = std::find_if(std::begin(textOptions), std::end(textOptions),
                                 [&](const TextOption& option) { return arg == option.name; });
        if (text != std::end(textOptions)) {
            if (!value(o.*text->field)) return std::nullopt;
            // Comparing member pointers picks out the one row whose value has a required form.
            if (text->field == &HostOptions::configServer && !ServerSettings::isServerAddress(o.configServer)) {
                error = "--config-server needs an http:// or https:// address, not \"" + o.configServer + "\"";
                return std::nullopt;
            }
            continue;
        }
        std::string v;
        if (arg == "--demo-time") {
            if (!value(v)) return std::nullopt;
            demoTimeGiven = true;
            char* end = nullptr;
            o.demoSeconds = std::strtof(v.c_str(), &end);
            // Refuses text without a number (end has not moved), trailing characters as in 90s,
            // and values out of range. The comparison is written as !(x >= 0) because a NaN, which
            // strtof accepts, fails every comparison and would pass a plain x < 0 test.
            if (end == v.c_str() || *end || !(o.demoSeconds >= 0) || o.demoSeconds > maxDemoSeconds) {
                error = "--demo-time needs game seconds from 0 to " + std::to_string(static_cast<int>(maxDemoSeconds)) +
                        ", not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            // A number too large for the seed's type sets ec, and one followed by other characters
            // leaves ptr short of the end. The limit in the message comes from the field's type,
            // so it follows if that type changes.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed needs a whole number from 0 to " +
                        std::to_string(std::numeric_limits<decltype(o.seed)>::max()) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            // Marks the seed as chosen; startGame passes 0 to the generator when this is not set.
            o.seedGiven = true;
        } else if (arg == "--frame-size") {
            if (!value(v)) return std::nullopt;
            if (!parseFrameSize(v, o.frameSize)) {
                error = "--frame-size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(minFrameSide) +
                        " to " + std::to_string(maxFrameSide) + " (such as 1280x768), not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--recreate-context-after") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.recreateContextAfterSeconds = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.recreateContextAfterSeconds >= 0) ||
                o.recreateContextAfterSeconds > maxRecreateContextSeconds) {
                error = "--recreate-context-after needs seconds from 0 to " +
                        std::to_string(static_cast<int>(maxRecreateContextSeconds)) + ", not \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Help skips the checks on combinations, so --help --render is accepted, but an unknown
    // argument or bad value anywhere on the line has already returned an error.
    if (o.help) return o;
    if (o.demo && !o.scriptFile.empty()) {
        error = "--demo plays by itself; it takes no --script";
        return std::nullopt;
    }
    if (o.headless && o.scriptFile.empty() && !o.demo) {
        error = "--headless needs --script FILE or --demo";
        return std::nullopt;
    }
    // Both options need --headless and --demo together. When both were given wrongly, the message
    // names --demo-time.
    if ((demoTimeGiven || !o.demoSheet.empty()) && !(o.headless && o.demo)) {
        error = std::string(demoTimeGiven ? "--demo-time" : "--demo-sheet") +
                " applies only to the headless demo (--headless --demo); the demo in the window plays on until it is "
                "closed";
        return std::nullopt;
    }
    // The check above has already ensured a headless demo here, so only --render remains to be
    // asked for.
    if (!o.demoSheet.empty() && !o.render) {
        error = "--demo-sheet needs --render: the screens are drawn with OpenGL ES to be put on the sheet";
        return std::nullopt;
    }
    // An option of the other mode would be ignored; saying so beats a run that does not do
    // what was asked.
    if (!o.headless && !o.scriptFile.empty()) {
        error = "--script applies only to headless runs (add --headless)";
        return std::nullopt;
    }
    if (!o.headless && o.render) {
        error = "--render applies only to headless runs; the window always draws with OpenGL ES";
        return std::nullopt;
    }
    // Zero is a valid delay, so a value below zero is what stands for an option not given.
    if (o.headless && o.recreateContextAfterSeconds >= 0) {
        error = "--recreate-context-after applies only to the window, not to headless runs";
        return std::nullopt;
    }
    return o;
}
