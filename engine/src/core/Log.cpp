#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
std::vector<std::string>& record()
{
    static auto* lines = new std::vector<std::string>();
    return *lines;
}
bool toStderr = true;
constexpr std::size_t recordLimit = 10000;  // a dump that never comes must not grow memory forever
}  // namespace

void logLine(const std::string& line)
{
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    auto& lines = record();
    if (lines.size() >= recordLimit) lines.erase(lines.begin(), lines.begin() + recordLimit / 2);
    lines.push_back(line);
}

void log(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

std::vector<std::string> takeLogLines()
{
    std::vector<std::string> out;
    out.swap(record());
    return out;
}

void setLogToStderr(bool enabled) { toStderr = enabled; }

}  // namespace engine
