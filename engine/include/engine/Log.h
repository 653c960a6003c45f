#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Writes one line to the log (standard error and the in-memory record), printf-style.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
/// Log lines kept for takeLogLines; older ones are dropped and counted.
constexpr std::size_t logRecordCapacity = 10000;
/// Lines logged since the last call (for the automation dump); `dropped`, when given, receives
/// how many more were logged but no longer kept.
std::vector<std::string> takeLogLines(std::size_t* dropped = nullptr);
/// Off: lines go only to the in-memory record (tests keep their output quiet).
void setLogToStderr(bool enabled);

}  // namespace engine
