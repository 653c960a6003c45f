#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/BoundedList.h"

namespace engine {

namespace {
// A dump that never comes must not grow memory for ever.
BoundedList<std::string>& record()
{
    static auto* lines = new BoundedList<std::string>(logRecordCapacity);
    return *lines;
}
bool toStderr = true;
// Workers log too (a settings save written on its own thread).
std::mutex& recordMutex()
{
    static auto* mutex = new std::mutex();
    return *mutex;
}
}  // namespace

void logLine(const std::string& line)
{
    std::lock_guard lock(recordMutex());
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    record().push(line);
}

void log(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 4095 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    logLine(buffer);
}

std::vector<std::string> takeLogLines(std::size_t* dropped)
{
    std::lock_guard lock(recordMutex());
    return record().take(dropped);
}

void setLogToStderr(bool enabled)
{
    std::lock_guard lock(recordMutex());
    toStderr = enabled;
}

}  // namespace engine
