/*
 * One mutex guards the queue and the flags, and one condition variable signals both new work to
 * run() and finished work to wait(), which is why it notifies all.
 */
#include "files/SerialWorker.h"

namespace engine::fileio {

SerialWorker::~SerialWorker()
{
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialWorker::post(std::function<bool()> job)
{
    {
        std::unique_lock lock(mutex_);
        jobs_.push_back(std::move(job));
        // Started under the lock, so posts from several threads create just one worker.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

bool SerialWorker::wait()
{
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job may be popped but still running.
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
    bool succeeded = allSucceeded_;
    allSucceeded_ = true;
    return succeeded;
}

void SerialWorker::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        // Jobs still given when the worker is told to stop are run first.
        changed_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        if (jobs_.empty()) return;
        std::function<bool()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked during the job, so post() never waits for it.
        lock.unlock();
        bool succeeded = job();
        lock.lock();
        running_ = false;
        if (!succeeded) allSucceeded_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine::fileio
