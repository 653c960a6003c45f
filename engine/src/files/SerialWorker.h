#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::fileio {

/// Runs jobs one after another, in the order given, on a thread of its own (started with the
/// first job), so that the thread that hands them over does not wait for them.
class SerialWorker {
public:
    SerialWorker() = default;
    /// Waits for every job given, then ends the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    /// Queues `job`; it returns whether it succeeded.
    void post(std::function<bool()> job);
    /// Waits until every job given so far has run; true when all of those since the last wait
    /// succeeded.
    bool wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<bool()>> jobs_;
    bool running_ = false;  // a job taken from jobs_ is running
    bool allSucceeded_ = true;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::fileio
