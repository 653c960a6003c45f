// Saves the settings store over and over, for the tests that kill it in the middle of a save.
//
//   settings_flusher FILE FIRST [--once | --count N]
//
// Save n (from FIRST on) sets "score" and "lives" to n, "isNewUser" and "TolmoPrivacyPolicy" to
// flagFor(n) and "note" to noteFor(n), flushes, and only then writes "n\n" to standard output:
// a number printed is a save that was committed. With --once it saves FIRST and ends; with
// --count it makes N saves, goes on after a failed one and ends with status 1 if any failed.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FlusherValues.h"
#include "engine/SettingsStore.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: settings_flusher FILE FIRST [--once | --count N]\n");
        return 2;
    }
    const bool once = argc > 3 && std::strcmp(argv[3], "--once") == 0;
    const int count = argc > 4 && std::strcmp(argv[3], "--count") == 0 ? std::atoi(argv[4]) : -1;
    int failed = 0;
    engine::SettingsStore store(argv[1]);
    const int first = std::atoi(argv[2]);
    for (int n = first; count < 0 || n < first + count; ++n) {
        store.setIntForKey("score", n);
        store.setIntForKey("lives", n);
        store.setBoolForKey("isNewUser", flusher::flagFor(n));
        store.setBoolForKey("TolmoPrivacyPolicy", flusher::flagFor(n));
        store.setStringForKey("note", flusher::noteFor(n));
        if (!store.flush()) {
            if (count < 0) return 1;
            ++failed;
            continue;
        }
        if (once) return 0;
        // One write of a few bytes to a pipe is atomic: the reader sees whole lines only.
        std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return failed == 0 ? 0 : 1;
}
