#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// A small HTTP/1.1 server on 127.0.0.1 and a free port, for tests of the HTTP client and its
/// users. Each path answers as set with `route`; unknown paths get 404. Every request is
/// recorded with its header lines as they came, in order.
class LocalHttpServer {
public:
    enum class Behaviour {
        answer,               ///< status, headers and the whole body with its length
        chunked,              ///< the body in chunks of 1 KiB, no length
        stallAfterHeaders,    ///< headers that promise the body, then nothing until stopped
        acceptAndSayNothing,  ///< reads the request and never writes
        truncated,            ///< promises the body's length, sends half of it and closes
    };
    struct Reply {
        Behaviour behaviour = Behaviour::answer;
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  ///< extra header lines ("Location: ...")
    };
    struct Request {
        std::string method;
        std::string target;                ///< path and query as sent
        std::vector<std::string> headers;  ///< every header line, in order, as sent
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// "http://127.0.0.1:PORT"; empty when no socket could be made.
    std::string baseUrl() const;
    int port() const { return port_; }
    void route(const std::string& path, Reply reply);
    std::vector<Request> requests() const;

private:
    void acceptLoop();
    void serve(int connection);
    Reply replyFor(const std::string& path) const;

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
