#pragma once

#include <optional>
#include <string>
#include <vector>

/// One line of an automation script.
struct ScriptCommand {
    enum class Kind {
        Advance,
        Tap,
        TouchDown,
        TouchMove,
        TouchUp,
        TapImage,
        KeyBack,
        KeyMenu,
        Background,
        Foreground,
        Dump,
        DumpTree,
        Screenshot,
        OpenScene
    };
    Kind kind;
    int line = 0;
    double seconds = 0;
    float x = 0, y = 0;
    std::string argument;  // picture path, file name or scene name
};

/// Longest `advance`: one day of game time.
constexpr double maxAdvanceSeconds = 86400;
/// Points of `tap` and `touch` lie within ±this on each axis.
constexpr double maxPointCoordinate = 100000;

/// Parses a whole script: one command a line, '#' starts a comment. On the first bad line
/// (an unknown command, a missing or out-of-range number, a control character other than a tab
/// or a final carriage return) returns nothing and sets `error` to a message naming the line.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, std::string& error);
