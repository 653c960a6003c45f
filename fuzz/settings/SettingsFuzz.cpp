// Any bytes as "settings.json": the load never crashes, and whatever it loaded, once saved,
// loads back identical.

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

const std::string& folder()
{
    static const std::string made = [] {
        char pattern[] = "/tmp/medirush-fuzz-settings-XXXXXX";
        const char* created = ::mkdtemp(pattern);
        if (!created) std::abort();
        engine::setLogToStderr(false);
        return std::string(created);
    }();
    return made;
}

void emptyFolder()
{
    DIR* dir = ::opendir(folder().c_str());
    if (!dir) std::abort();
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") ::unlink((folder() + "/" + name).c_str());
    }
    ::closedir(dir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    emptyFolder();
    const std::string path = folder() + "/settings.json";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    engine::SettingsStore store(path);
    store.setIntForKey("score", 1);  // a save of the loaded values with one change, as the game makes
    if (store.flush()) {
        engine::SettingsStore reloaded(path);
        if (reloaded.values() != store.values()) std::abort();
    }
    engine::takeLogLines();
    return 0;
}
