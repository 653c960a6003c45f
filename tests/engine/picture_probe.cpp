// Loads one picture or particle file and reports what came of it and the peak memory of the
// process, for the tests that hold hostile files to a memory bound. Run in a process of its own
// so that the peak is this load's alone.
//
//   picture_probe picture FILE      Image::loadFile
//   picture_probe particles FILE    ParticleSystem::create (FILE relative to its folder)
//
// Prints "loaded W H" or "refused", then "peak-kb N" (getrusage's maximum resident set).

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture2D.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_probe picture|particles FILE\n");
        return 2;
    }
    engine::setLogToStderr(true);
    const std::string kind = argv[1], file = argv[2];
    if (kind == "picture") {
        engine::Image image;
        if (image.loadFile(file))
            std::printf("loaded %d %d\n", image.width(), image.height());
        else
            std::printf("refused: %s\n", image.error().c_str());
    } else {
        const std::size_t slash = file.find_last_of('/');
        engine::FileUtils::instance().setResourceDirectory(file.substr(0, slash));
        engine::FileUtils::instance().setMissingFileNoticeEnabled(false);
        engine::Ref<engine::ParticleSystem> system = engine::ParticleSystem::create(file.substr(slash + 1));
        if (system && system->texture())
            std::printf("loaded %d %d\n", system->texture()->pixelsWide(), system->texture()->pixelsHigh());
        else
            std::printf("refused\n");
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak-kb %ld\n", usage.ru_maxrss);
    return 0;
}
