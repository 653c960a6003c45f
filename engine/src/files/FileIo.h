#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file replacement on POSIX file descriptors, shared by
// the file utilities and the settings store.
namespace engine::fileio {

/// `failed`: the file is there but cannot be opened or read (permissions, I/O error, a path
/// through something that is not a folder); `notRegular`: a folder, pipe, device or socket.
enum class ReadStatus { ok, missing, failed, notRegular, tooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::failed;
    std::string contents;
    std::string error;  // what went wrong, for a log line; empty when status is ok
};

/// Reads the whole regular file at `path`; files longer than `maxBytes` are not read. Never
/// blocks on a pipe or device: the file is opened without blocking and its type checked first.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes);

/// Writes all of `contents` to `fd` and fsyncs it, retrying interrupted calls. False with
/// `errorNumber` set when a write or the sync fails.
[[nodiscard]] bool writeAllAndSync(int fd, std::string_view contents, int& errorNumber);

/// How the names of the temporary files that writeFileAtomically fills before it replaces
/// `path` begin; each save adds a unique ending, created exclusively.
std::string temporaryPrefixFor(const std::string& path);

/// The folder that holds `path` ("." for a bare name).
std::string parentFolderOf(const std::string& path);

/// Makes the entries of the folder that holds `path` durable (a rename into it among them).
/// False with `error` set when it cannot; a file system that cannot sync a folder counts as done.
[[nodiscard]] bool syncFolderOf(const std::string& path, std::string& error);

/// Replaces the file at `path` with `contents` so that a crash at any moment leaves the old file
/// or the new one: writes and fsyncs a temporary file of its own, renames it over `path`, fsyncs
/// the folder. False with `error` set when any step fails; the temporary file is removed then.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error);

/// strerror for `errorNumber`, thread-safe.
std::string errorText(int errorNumber);

}  // namespace engine::fileio
