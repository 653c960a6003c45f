// Any bytes as a particle description file, loaded the way the game loads one: through
// ParticleSystem::create on a file in the resource folder, embedded pictures included.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"

namespace {

const std::string& folder()
{
    static const std::string made = [] {
        char pattern[] = "/tmp/medirush-fuzz-particles-XXXXXX";
        const char* created = ::mkdtemp(pattern);
        if (!created) std::abort();
        engine::setLogToStderr(false);
        engine::FileUtils::instance().setResourceDirectory(created);
        engine::FileUtils::instance().setWritablePath(created);
        engine::FileUtils::instance().setMissingFileNoticeEnabled(false);
        return std::string(created);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = folder() + "/effect.plist";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    {
        engine::Ref<engine::ParticleSystem> system = engine::ParticleSystem::create("effect.plist");
        if (!system) std::abort();  // a node comes back whatever the file holds
        system->update(1.0f / 60);
    }
    engine::TextureCache::instance().removeAllTextures();
    engine::takeLogLines();
    return 0;
}
