/*
 * Turns a game name into a file name, keeping plain names and hashing the rest.
 */
#include "IconFileName.h"

#include <cstdint>
#include <cstdio>

namespace {

bool isPlainName(const std::string& name)
{
    if (name.empty() || name.size() > 64) return false;
    // Dots, slashes, spaces and non-ASCII bytes are all refused, so "My Game" gets a hashed name.
    for (unsigned char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// FNV-1a, 64 bits: the same name gives the same file on every run and every machine.
std::uint64_t fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string iconFileName(const std::string& gameName)
{
    if (isPlainName(gameName)) return gameName;
    char hashed[32];
    // Zero padding makes each hashed name 21 characters long, which fits the buffer with its
    // terminator.
    std::snprintf(hashed, sizeof hashed, "game-%016llx", static_cast<unsigned long long>(fnv1a(gameName)));
    return hashed;
}
