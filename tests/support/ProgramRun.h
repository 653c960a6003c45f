#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// What a shell command wrote to standard output, and how it ended.
struct CommandOutput {
    /// Its exit status; -1 when it could not start or did not exit by itself.
    int status = -1;
    std::string out;
};

/// Runs `command` through the shell, waits for it and collects its standard output.
CommandOutput runCommand(const std::string& command);

/// One run of the whole program in the automation mode.
struct ProgramRun {
    int status = -1;
    std::string out;
    /// What it wrote to standard error.
    std::string errors;
    /// The run's own folder (script, writable folder); "{dir}" in a script names it. The caller
    /// removes it.
    std::filesystem::path dir;

    /// The lines of the output that are JSON objects (what dump and dump-tree printed), in order.
    std::vector<std::string> jsonLines() const;
};

/// Runs build/<preset>/medirush headless with `--seed 3` unless `options` gives another seed,
/// the other `options`, `script` and a fresh writable folder, and collects what it prints. With
/// `startingSave`, the writable folder starts as a copy of that folder (a later launch on the save
/// an earlier run left).
ProgramRun runProgram(std::string script, const std::string& options, const std::filesystem::path& startingSave = {});

}  // namespace testsupport
