/*
 * Reads whole files up to a size limit and replaces files so that a reader finds either the old
 * contents or the new, never a part. A write goes to a temporary file in the same folder, is
 * synced and closed, then renamed over the target, and last the folder is synced. Calls that a
 * signal can interrupt are retried, and errno is saved before anything else can change it.
 */
#include "files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine::fileio {

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Closes a descriptor exactly once; close is never retried on EINTR (Linux frees the fd anyway).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    /// Closes now and reports the result; a failing close can be the first sign of a lost write.
    int close()
    {
        int result = ::close(fd_);
        // Marks it closed, so the destructor does not close a number that may by then belong to
        // another file.
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

int syncDescriptor(int fd)
{
    int result;
    do result = ::fsync(fd);
    while (result != 0 && errno == EINTR);
    return result;
}

// write may take only part of the data: if it takes 4 of 10 bytes, the next round offers the
// remaining 6.
bool writeAll(int fd, std::string_view data, int& errorNumber)
{
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            errorNumber = errno;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string errorText(int errorNumber)
{
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be the buffer.
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

// A file of exactly maxBytes is still accepted. The contents are set only on success, so a read
// that fails midway hands out no partial text.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes)
{
    ReadResult result;
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer, before the type check
    // below can refuse it; O_NOCTTY keeps a terminal from becoming the controlling one.
    FileDescriptor fd(openRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid()) {
        int errorNumber = errno;
        result.status = errorNumber == ENOENT ? ReadStatus::missing : ReadStatus::failed;
        result.error = errorText(errorNumber);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.error = errorText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::notRegular;
        result.error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
        return result;
    }
    // Refused before any memory is reserved for it.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.status = ReadStatus::tooLarge;
        result.error = "longer than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    // Read to the end rather than trusting st_size: the file may grow while it is read.
    std::string contents;
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = errorText(errno);
            return result;
        }
        if (got == 0) break;
        // Checked before appending, so the limit holds even for a file that grows. With maxBytes
        // 100000, chunks of 65536 and 34465 bytes make 100001 and are refused.
        if (contents.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.status = ReadStatus::tooLarge;
            result.error = "longer than " + std::to_string(maxBytes) + " bytes";
            return result;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = ReadStatus::ok;
    result.contents = std::move(contents);
    return result;
}

bool writeAllAndSync(int fd, std::string_view contents, int& errorNumber)
{
    if (!writeAll(fd, contents, errorNumber)) return false;
    if (syncDescriptor(fd) == 0) return true;
    errorNumber = errno;
    return false;
}

std::string temporaryPrefixFor(const std::string& path) { return path + ".tmp-"; }

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", the current folder.
std::string parentFolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error)
{
    // Kept beside the target because rename cannot cross file systems. mkostemp overwrites the six
    // X in place, so afterwards this string holds the real name for unlink and rename.
    std::string temporary = temporaryPrefixFor(path) + "XXXXXX";
    auto fail = [&](const std::string& step, int errorNumber) {
        error = step + ": " + errorText(errorNumber);
        return false;
    };
    {
        // A name of its own, created exclusively: two writers never fill the same file.
        FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
        if (!fd.valid()) {
            // Copied first, as building the message may allocate and change errno.
            int errorNumber = errno;
            return fail("cannot create \"" + temporaryPrefixFor(path) + "*\"", errorNumber);
        }
        int errorNumber = 0;
        if (!writeAllAndSync(fd.get(), contents, errorNumber)) {
            // The result is ignored here: the write error is the one to report.
            fd.close();
            ::unlink(temporary.c_str());
            return fail("cannot write \"" + temporary + "\"", errorNumber);
        }
        // Closed before the rename, so an error that only shows on closing still leaves the old
        // file untouched.
        if (fd.close() != 0) {
            errorNumber = errno;
            ::unlink(temporary.c_str());
            return fail("cannot close \"" + temporary + "\"", errorNumber);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int errorNumber = errno;
        ::unlink(temporary.c_str());
        return fail("cannot rename \"" + temporary + "\" to \"" + path + "\"", errorNumber);
    }
    // The rename is only durable once the folder's entry is on storage.
    return syncFolderOf(path, error);
}

// When this fails after a rename, the new contents are already in place; only their surviving a
// power loss is uncertain.
bool syncFolderOf(const std::string& path, std::string& error)
{
    const std::string folder = parentFolderOf(path);
    FileDescriptor folderFd(openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) {
        int errorNumber = errno;
        error = "cannot open the folder \"" + folder + "\" to sync it: " + errorText(errorNumber);
        return false;
    }
    // EINVAL: the file system has no way to sync a folder; there is nothing more to do then.
    if (syncDescriptor(folderFd.get()) != 0 && errno != EINVAL) {
        int errorNumber = errno;
        error = "cannot sync the folder \"" + folder + "\": " + errorText(errorNumber);
        return false;
    }
    return true;
}

}  // namespace engine::fileio
