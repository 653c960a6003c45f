#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file replacement on POSIX file descriptors, shared by
// the file utilities and the settings store.
namespace engine::fileio {

enum class ReadStatus { ok, missing, failed, tooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::failed;
    std::string contents;
    std::string error;  // what went wrong, for a log line; empty when status is ok
};

/// Reads the whole regular file at `path`; files longer than `maxBytes` are not read.
ReadResult readWholeFile(const std::string& path, std::size_t maxBytes);

/// The temporary file that writeFileAtomically fills before it replaces `path`.
std::string temporaryPathFor(const std::string& path);

/// The folder that holds `path` ("." for a bare name).
std::string parentFolderOf(const std::string& path);

/// Replaces the file at `path` with `contents` so that a crash at any moment leaves the old file
/// or the new one: writes and fsyncs the temporary file, renames it over `path`, fsyncs the
/// folder. False with `error` set when any step fails; the temporary file is removed then.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view contents, std::string& error);

/// strerror for `errorNumber`, thread-safe.
std::string errorText(int errorNumber);

}  // namespace engine::fileio
