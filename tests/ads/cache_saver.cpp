// Saves the configuration cache over and over, for the test that kills it in the middle of a save.
//
//   cache_saver FOLDER FIRST
//
// Save n (from FIRST on) writes cacheDocumentFor(n) as "ads.data" in FOLDER through the
// configuration client's FileOperation, and only then writes "n\n" to standard output: a
// number printed is a save that was committed.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CacheDocuments.h"
#include "ads/FileOperation.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

// The saver links the file layer alone, without the engine's services that own it in the game.
engine::FileUtils& engine::FileUtils::instance()
{
    static FileUtils files;
    return files;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: cache_saver FOLDER FIRST\n");
        return 2;
    }
    engine::setLogToStderr(false);
    engine::FileUtils::instance().setWritablePath(argv[1]);
    for (int n = std::atoi(argv[2]);; ++n) {
        FileOperation::saveToFile(cachetest::cacheDocumentFor(n));
        engine::takeLogLines();
        // One write of a few bytes to a pipe is atomic: the reader sees whole lines only.
        std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}
