#pragma once

#include <string>

namespace engine::fileio {

/// An exclusive `flock` on a lock file, held from construction to destruction, so that
/// processes sharing a folder take turns. Waits for a process that holds it.
class FileLock {
public:
    /// Locks `path`, creating it when needed. `held()` is false (and `error()` says why) when
    /// the file cannot be opened or locked; the caller goes on without the lock then.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};

}  // namespace engine::fileio
