#pragma once

#include <optional>
#include <string>

/// The configuration client's cache: the last fully usable server answer, "ads.data" in the
/// writable folder, with the shipped sample document "SampleJson.txt" behind it.
class FileOperation {
public:
    static constexpr const char* cacheFileName = "ads.data";
    static constexpr const char* sampleFileName = "SampleJson.txt";

    /// Replaces the cache with `text`. The old cache stays whole until the new one is complete
    /// on disk, so a process killed meanwhile leaves one or the other.
    static void saveToFile(const std::string& text);
    /// The cache's text, else the sample's; nothing when neither can be read. Switches the file
    /// utilities' missing-file notice off for the rest of the run.
    static std::optional<std::string> readFile();
};
