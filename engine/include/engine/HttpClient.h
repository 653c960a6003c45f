#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"

namespace engine {

/// HTTP GETs on one worker thread. `send` returns at once; each response is handed to its
/// request's handler on the game thread by `dispatchResponses`, which the director calls at the
/// start of every frame, so a handler never runs inside the call that sent its request. Only
/// http and https are spoken, redirects included. The queues between the two threads are the
/// only lock of the engine.
class HttpClient {
public:
    static HttpClient& instance();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Queues `request`; the limits in force now apply to it.
    void send(const Ref<HttpRequest>& request);
    /// Longest wait for a connection, in seconds; default 30.
    void setTimeoutForConnect(double seconds) { connectTimeoutSeconds_ = seconds; }
    double timeoutForConnect() const { return connectTimeoutSeconds_; }
    /// Longest time a whole transfer may take, in seconds, also one that stalls mid-body; default 60.
    void setTimeoutForRead(double seconds) { overallTimeoutSeconds_ = seconds; }
    double timeoutForRead() const { return overallTimeoutSeconds_; }
    /// Largest body accepted; a longer one fails the transfer. Default 8 MiB.
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t maxResponseBytes() const { return maxResponseBytes_; }

    /// Hands every finished response to its handler. Game thread.
    void dispatchResponses();
    /// Requests sent whose handlers have not run yet.
    std::size_t pendingCount() const { return pending_.size(); }
    /// Aborts the transfers under way, stops the worker and forgets every request without calling
    /// its handler; the limits go back to their defaults. Tests and host shutdown.
    void reset();

private:
    struct Worker;
    HttpClient();

    double connectTimeoutSeconds_ = 30;
    double overallTimeoutSeconds_ = 60;
    std::size_t maxResponseBytes_ = 8u << 20;

    // Game thread only.
    std::map<std::uint64_t, Ref<HttpRequest>> pending_;
    std::uint64_t nextId_ = 1;
    // The thread and the queues it shares with the game thread; made on the first send.
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
