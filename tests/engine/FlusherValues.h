#pragma once

#include <string>

// What settings_flusher stores in save number n, shared with the tests that check its files.
namespace flusher {

inline bool flagFor(int n) { return n % 2 == 0; }

/// A long text made from n, so that a file mixing two saves or cut short cannot pass as save n.
inline std::string noteFor(int n)
{
    std::string note;
    const std::string part = "save " + std::to_string(n) + "; ";
    while (note.size() < 16 * 1024) note += part;
    return note;
}

}  // namespace flusher
