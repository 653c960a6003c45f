#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// Where files live: the resource folder (read only) and the writable folder.
class FileUtils {
public:
    static FileUtils& instance();

    /// The folder that relative picture, sound and font paths are resolved against.
    void setResourceDirectory(const std::string& directory);
    const std::string& resourceDirectory() const { return resourceDirectory_; }
    /// The app's own folder for files it writes; ends with '/'. Created on demand.
    void setWritablePath(const std::string& directory);
    std::string writablePath() const;
    /// `file` if absolute, else the resource folder joined with `file`.
    std::string fullPathForFilename(const std::string& file) const;
    bool fileExists(const std::string& fullPath) const;
    /// Text files (particle descriptions and the like) longer than this are not read.
    static constexpr std::size_t maxTextFileBytes = std::size_t{4} << 20;
    /// The whole file; empty (a log line, and the notice when on) if missing, not a file,
    /// unreadable or longer than `maxBytes`.
    std::optional<std::string> readFile(const std::string& fullPath, std::size_t maxBytes = maxTextFileBytes) const;
    /// Replaces the file via a temporary one beside it (a crash leaves old or new); false + log line on failure.
    [[nodiscard]] bool writeFile(const std::string& fullPath, const std::string& contents) const;
    /// When on (the default), a file that readFile cannot read is also reported in a message box.
    void setMissingFileNoticeEnabled(bool enabled) { missingFileNotice_ = enabled; }
    bool isMissingFileNoticeEnabled() const { return missingFileNotice_; }

private:
    std::string resourceDirectory_;
    std::string writablePath_;
    bool missingFileNotice_ = true;
};

}  // namespace engine
