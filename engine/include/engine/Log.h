#pragma once

#include <string>
#include <vector>

namespace engine {

/// Writes one line to the log (standard error and the in-memory record), printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
/// Lines logged since the last call (for the automation dump).
std::vector<std::string> takeLogLines();
/// Off: lines go only to the in-memory record (tests keep their output quiet).
void setLogToStderr(bool enabled);

}  // namespace engine
