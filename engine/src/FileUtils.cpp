/*
 * Turns picture and data names into full paths and reads or writes whole files as byte strings,
 * through one shared object. Callers resolve a relative name first and pass the resulting full
 * path on. Failures come back as an empty optional or false.
 */
#include "engine/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/MessageBox.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance()
{
    // Allocated once and never destroyed, so it stays usable while other static objects are torn
    // down.
    static auto* utils = new FileUtils();
    return *utils;
}

void FileUtils::setResourceDirectory(const std::string& directory) { resourceDirectory_ = directory; }

void FileUtils::setWritablePath(const std::string& directory)
{
    writablePath_ = directory;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

std::string FileUtils::writablePath() const
{
    std::string path = writablePath_;
    // With no path set, a non-empty XDG_DATA_HOME wins over HOME, and the working directory is the
    // last resort.
    if (path.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            path = std::string(xdg) + "/medirush/";
        else if (home && *home)
            path = std::string(home) + "/.local/share/medirush/";
        else
            path = "./medirush-data/";
    }
    std::error_code ec;
    // A failure lands in `ec` instead of throwing, so the path is returned even when the folder
    // could not be made.
    fs::create_directories(path, ec);
    return path;
}

std::string FileUtils::fullPathForFilename(const std::string& file) const
{
    if (file.empty() || file.front() == '/' || resourceDirectory_.empty()) return file;
    std::string dir = resourceDirectory_;
    if (dir.back() != '/') dir += '/';
    return dir + file;
}

bool FileUtils::fileExists(const std::string& fullPath) const
{
    std::error_code ec;
    return fs::is_regular_file(fullPath, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath) const
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        log("File: cannot read \"%s\"", fullPath.c_str());
        if (missingFileNotice_) messageBox("Cannot read the file " + fullPath, "Missing file");
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file sets failbit on `contents`, not on `in`, so it yields an empty string rather
    // than nullopt.
    contents << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return contents.str();
}

bool FileUtils::writeFile(const std::string& fullPath, const std::string& contents) const
{
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << contents;
    out.flush();
    return bool(out);
}

}  // namespace engine
