#pragma once

// Helpers for tests that start a helper program, kill it in the middle of its work and look at
// what it left: spawning with a pipe on its standard output, waiting, and reading the numbers it
// prints after each piece of work it has committed.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct ChildProcess {
    pid_t pid = -1;
    int output = -1;  // the read end of the child's standard output
};

// Environment for the helper: LeakSanitizer cannot run under a tracer, and a killed child
// never reaches it anyway.
inline std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    bool hasAsan = false;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
            entry += ":detect_leaks=0";
            hasAsan = true;
        }
        env.push_back(entry);
    }
    if (!hasAsan) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}

// Starts `args` (looked up in PATH) with its standard output on a pipe; errno-style code on failure.
inline int spawn(const std::vector<std::string>& args, ChildProcess& child, const std::string& stderrPath = "/dev/null")
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int result = posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (result != 0) {
        ::close(pipeFds[0]);
        return result;
    }
    child.output = pipeFds[0];
    return 0;
}

inline int waitForExit(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// Reads the numbers that the flusher prints after each committed save.
class CommittedSaves {
public:
    explicit CommittedSaves(int fd) : fd_(fd) {}
    ~CommittedSaves() { ::close(fd_); }

    /// Waits until at least one whole line has arrived; false on time-out or end of output.
    bool waitForFirst(std::chrono::milliseconds timeout)
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (text_.find('\n') == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            if (!readSome()) return false;
        }
        return true;
    }
    /// After the child has died: the last number printed, or `none` when there was none.
    int last(int none)
    {
        while (readSome()) {}
        std::size_t end = text_.rfind('\n');
        if (end == std::string::npos) return none;
        std::size_t start = text_.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        return std::stoi(text_.substr(start, end - start));
    }

private:
    bool readSome()
    {
        char buffer[4096];
        ssize_t got;
        do got = ::read(fd_, buffer, sizeof buffer);
        while (got < 0 && errno == EINTR);
        if (got <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
    int fd_;
    std::string text_;
};

}  // namespace testsupport
