/*
 * Saves the configuration text and reads it back, preferring the cache to the sample. Both
 * functions build the cache path alike, so a saved answer is what the next read finds.
 */
#include "FileOperation.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

void FileOperation::saveToFile(const std::string& text)
{
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = files.writablePath() + cacheFileName;
    // A temporary file beside it, synced, renamed over it, and the folder synced.
    if (!files.writeFile(path, text)) engine::log("can not create file %s", path.c_str());
}

std::optional<std::string> FileOperation::readFile()
{
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setMissingFileNoticeEnabled(false);
    const std::string cachePath = files.writablePath() + cacheFileName;
    std::optional<std::string> text;
    // An absent cache and a failed read both leave text without a value, and so lead to the
    // sample.
    if (files.fileExists(cachePath)) text = files.readFile(cachePath);
    if (!text) {
        text = files.readFile(files.fullPathForFilename(sampleFileName));
        if (text) engine::log("str %s", text->c_str());
    }
    if (text) engine::log("%s", text->c_str());
    return text;
}
