/*
 * Turns script text into a list of commands, or into one error. Each line loses its carriage
 * return, is checked for control characters, is cut at `#` and is split into words; the first word
 * then picks the branch that checks the rest. Blank and comment lines give no command but still
 * count, so line numbers match the script. The first bad line ends the parse, and no partial list
 * is returned.
 */
#include "AutomationScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Accepts text only if strtod consumes all of it and the result is finite: "1.5" passes, "1.5s"
// stops at the s, and "inf" parses but is refused. `out` may have changed even when the answer is
// false.
bool toNumber(const std::string& text, double& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The unsigned parameter matters: as a negative char, a byte above 0x7F, common in UTF-8 text,
// would count as below 0x20.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// The line as a message can show it: control characters as \xNN.
std::string printable(const std::string& line)
{
    std::string out;
    for (unsigned char c : line) {
        // A tab is escaped here too, as \x09, although the parser accepts it in a line.
        if (isControl(c)) {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The first control character in the line other than a tab, or -1.
int controlCharacter(const std::string& line)
{
    for (unsigned char c : line)
        if (isControl(c) && c != '\t') return c;
    return -1;
}

// "from LOW to HIGH" for the messages, from the limits themselves.
std::string range(double low, double high)
{
    return "from " + std::to_string(std::llround(low)) + " to " + std::to_string(std::llround(high));
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    // Runs of spaces and tabs count as one separator, so no word is empty. Quotes have no meaning:
    // a path with a space in it becomes two words.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error)
{
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    const std::string pointRange = range(-maxPointCoordinate, maxPointCoordinate);
    while (std::getline(in, raw)) {
        ++lineNumber;
        // getline cuts at the line feed only. In a file with CRLF line ends the carriage return
        // would stay and be refused below as a control character.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Returns nullopt so that a branch can report and leave in one `return`. The message shows
        // the whole raw line, its comment included.
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNumber) + ": " + why + ": " + printable(raw);
            return std::nullopt;
        };
        // A NUL or other control character would cut a word short or hide in it unseen.
        if (int c = controlCharacter(raw); c >= 0) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%02X", c);
            return fail(std::string("control character ") + code + " in the line");
        }
        // "tap 10 20 # start" becomes "tap 10 20 ". With no `#`, find gives npos and substr keeps
        // the whole line. A `#` inside a path starts a comment too.
        std::string line = raw.substr(0, raw.find('#'));
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        ScriptCommand c{};
        c.line = lineNumber;
        const std::string& name = w[0];
        // `first` is the index of X, and Y must be the last word: tap passes 1 and so needs three
        // words, touch passes 2 and needs four. The command is written only after both numbers
        // have passed.
        auto point = [&](std::size_t first) {
            double x = 0, y = 0;
            if (w.size() != first + 2 || !toNumber(w[first], x) || !toNumber(w[first + 1], y)) return false;
            if (std::fabs(x) > maxPointCoordinate || std::fabs(y) > maxPointCoordinate) return false;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return true;
        };
        if (name == "advance") {
            // The word count is tested first because a bare "advance" has no w[1] to read. Zero
            // seconds is allowed.
            if (w.size() != 2 || !toNumber(w[1], c.seconds) || c.seconds < 0 || c.seconds > maxAdvanceSeconds)
                return fail("advance needs a number of seconds " + range(0, maxAdvanceSeconds) +
                            " (one day of game time)");
            c.kind = ScriptCommand::Kind::Advance;
        } else if (name == "tap") {
            if (!point(1)) return fail("tap needs X Y, each " + pointRange + " points");
            c.kind = ScriptCommand::Kind::Tap;
        } else if (name == "touch") {
            if (w.size() < 2) return fail("touch needs down, move or up and X Y");
            if (w[1] == "down")
                c.kind = ScriptCommand::Kind::TouchDown;
            else if (w[1] == "move")
                c.kind = ScriptCommand::Kind::TouchMove;
            else if (w[1] == "up")
                c.kind = ScriptCommand::Kind::TouchUp;
            else
                return fail("touch needs down, move or up");
            if (!point(2)) return fail("touch needs X Y, each " + pointRange + " points");
        } else if (name == "tap-image") {
            if (w.size() != 2) return fail("tap-image needs one picture path");
            c.kind = ScriptCommand::Kind::TapImage;
            c.argument = w[1];
        } else if (name == "key") {
            if (w.size() != 2 || (w[1] != "back" && w[1] != "menu")) return fail("key needs back or menu");
            c.kind = w[1] == "back" ? ScriptCommand::Kind::KeyBack : ScriptCommand::Kind::KeyMenu;
        } else if (name == "background" || name == "foreground" || name == "dump" || name == "dump-tree") {
            if (w.size() != 1) return fail(name + " takes no arguments");
            c.kind = name == "background"   ? ScriptCommand::Kind::Background
                     : name == "foreground" ? ScriptCommand::Kind::Foreground
                     : name == "dump"       ? ScriptCommand::Kind::Dump
                                            : ScriptCommand::Kind::DumpTree;
        } else if (name == "screenshot") {
            if (w.size() != 2) return fail("screenshot needs one file name");
            c.kind = ScriptCommand::Kind::Screenshot;
            c.argument = w[1];
        } else if (name == "open-scene") {
            if (w.size() != 2) return fail("open-scene needs one scene name");
            c.kind = ScriptCommand::Kind::OpenScene;
            c.argument = w[1];
        } else {
            return fail("unknown command \"" + name + "\"");
        }
        commands.push_back(c);
    }
    // A script with only blank lines and comments gives an empty list, which still counts as
    // success, unlike nullopt.
    return commands;
}
