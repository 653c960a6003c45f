#include "files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "files/FileIo.h"

namespace engine::fileio {

FileLock::FileLock(const std::string& path)
{
    do fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd_ < 0 && errno == EINTR);
    // A folder we may read but not write still takes a lock through a read-only descriptor.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) {
        do fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        while (fd_ < 0 && errno == EINTR);
    }
    if (fd_ < 0) {
        error_ = "cannot open \"" + path + "\": " + errorText(errno);
        return;
    }
    int result;
    do result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        error_ = "cannot lock \"" + path + "\": " + errorText(errno);
        return;
    }
    held_ = true;
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::fileio
