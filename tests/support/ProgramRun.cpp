/*
 * Runs shell commands and, on top of that, the program itself in a new temporary folder.
 * `runProgram` puts the script and any copied save in place before the start, and reads the error
 * file only after `runCommand` has waited for the end, when the file is complete.
 */
#include "ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace testsupport {

namespace fs = std::filesystem;

std::vector<std::string> ProgramRun::jsonLines() const
{
    std::vector<std::string> lines;
    // Text after the last newline is dropped, so an object cut off in the middle is not returned.
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        if (out[start] == '{') lines.push_back(out.substr(start, end - start));
    return lines;
}

CommandOutput runCommand(const std::string& command)
{
    CommandOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
    int raw = ::pclose(pipe);
    // A shell that exits with 3 gives 3; one ended by a signal gives -1.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

ProgramRun runProgram(std::string script, const std::string& options, const fs::path& startingSave)
{
    ProgramRun run;
    std::string pattern = (fs::temp_directory_path() / "medirush-run-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
    run.dir = mkdtemp(pattern.data());
    for (std::size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, run.dir.string());
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the program opens it.
    std::ofstream(run.dir / "script.txt") << script;
    if (!startingSave.empty()) fs::copy(startingSave, run.dir / "data", fs::copy_options::recursive);
    // The GL driver keeps a few allocations past the end of its context; under the address
    // sanitizer that would count as the program's leak.
    std::string environment = options.find("--render") != std::string::npos ? "ASAN_OPTIONS=detect_leaks=0 " : "";
    std::string seed = options.find("--seed") != std::string::npos ? "" : " --seed 3";
    // The pipe carries standard output alone, so standard error goes to a file.
    std::string command = environment + std::string(MEDIRUSH_BINARY_DIR) + "/medirush --headless" + seed + " " +
                          options + " --script " + (run.dir / "script.txt").string() + " --data-dir " +
                          (run.dir / "data").string() + " 2>" + (run.dir / "errors.txt").string();
    CommandOutput output = runCommand(command);
    run.status = output.status;
    run.out = std::move(output.out);
    std::ifstream errors(run.dir / "errors.txt");
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace testsupport
