/*
 * Works out where resources and saved data live, and wraps the whole-file helpers of fileio so
 * that failures end up in the log and callers get an empty optional or false. Paths are joined as
 * plain strings, and reading and writing take full paths as given.
 */
#include "engine/FileUtils.h"

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "files/FileIo.h"

namespace engine {

namespace fs = std::filesystem;

void FileUtils::setResourceDirectory(const std::string& directory) { resourceDirectory_ = directory; }

void FileUtils::setWritablePath(const std::string& directory)
{
    writablePath_ = directory;
    // Callers can append a file name directly: "saves" is kept as "saves/", while an empty path
    // stays empty and selects the defaults in writablePath.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::writablePath() const
{
    std::string path = writablePath_;
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // A variable that is set but empty counts as unset.
        if (xdg && *xdg)
            path = std::string(xdg) + "/medirush/";
        else if (home && *home)
            path = std::string(home) + "/.local/share/medirush/";
        else
            path = "./medirush-data/";
    }
    // Runs on every call; a folder that already exists is no error. On failure the path is still
    // returned, so a later write reports its own error.
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) log("File: cannot create the writable folder \"%s\" (%s)", path.c_str(), ec.message().c_str());
    return path;
}

std::string FileUtils::fullPathForFilename(const std::string& file) const
{
    if (file.empty() || file.front() == '/' || resourceDirectory_.empty()) return file;
    // One allocation: this runs for every picture a screen names.
    const bool slash = resourceDirectory_.back() != '/';
    std::string path;
    // The bool adds 1 when a separator is needed and 0 otherwise.
    path.reserve(resourceDirectory_.size() + slash + file.size());
    path += resourceDirectory_;
    if (slash) path += '/';
    path += file;
    return path;
}

bool FileUtils::fileExists(const std::string& fullPath) const
{
    std::error_code ec;
    // With the error code overload a failed lookup gives false instead of throwing.
    return fs::is_regular_file(fullPath, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath, std::size_t maxBytes) const
{
    fileio::ReadResult result = fileio::readWholeFile(fullPath, maxBytes);
    if (result.status == fileio::ReadStatus::ok) return std::move(result.contents);
    log("File: cannot read \"%s\" (%s)", fullPath.c_str(), result.error.c_str());
    if (missingFileNotice_) messageBox("Cannot read the file " + fullPath, "Missing file");
    return std::nullopt;
}

bool FileUtils::writeFile(const std::string& fullPath, const std::string& contents) const
{
    std::string error;
    if (fileio::writeFileAtomically(fullPath, contents, error)) return true;
    log("File: cannot write \"%s\" (%s)", fullPath.c_str(), error.c_str());
    return false;
}

}  // namespace engine
