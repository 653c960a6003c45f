/*
 * Serves prepared replies over HTTP on the loopback interface, so that client code can be tested
 * without a network. One thread accepts connections and starts another for each, which reads the
 * request, records it and answers by the route's behaviour, including stalled and cut-off replies.
 * The routes and the recorded requests are shared with the test's thread under one mutex. A stop
 * flag, looked at between short waits, lets the destructor end every thread.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

namespace {

// send may take only part of the data, so this goes on from where it stopped until all is sent.
// MSG_NOSIGNAL turns a connection closed by the client into a false result; otherwise SIGPIPE
// would end the test program.
bool sendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

const char* reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return;
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    // getsockname then tells which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, once the socket listens. When the set-up fails there is no thread, which is
    // why the destructor asks whether it is joinable.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stopping_ = true;
    // The acceptor must end first: it is the thread that adds to connections_, so only after this
    // join can the list be walked. The listener is closed last, when nothing polls it any more.
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& t : connections_) t.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string LocalHttpServer::baseUrl() const
{
    return port_ ? "http://127.0.0.1:" + std::to_string(port_) : std::string();
}

void LocalHttpServer::route(const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
}

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

LocalHttpServer::Reply LocalHttpServer::replyFor(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = routes_.find(path);
    if (it != routes_.end()) return it->second;
    Reply notFound;
    notFound.status = 404;
    notFound.body = "not found";
    return notFound;
}

void LocalHttpServer::acceptLoop()
{
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The wait is limited to 50 ms so that the stop flag is noticed soon even when no client
        // connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        connections_.emplace_back([this, connection] {
            serve(connection);
            ::close(connection);
        });
    }
}

void LocalHttpServer::serve(int connection)
{
    // Read up to the end of the headers; these tests send no request bodies.
    std::string head;
    // Headers may arrive in several pieces, so reading goes on until the blank line that ends
    // them.
    while (head.find("\r\n\r\n") == std::string::npos && !stopping_) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char buffer[4096];
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    if (stopping_) return;
    Request request;
    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    std::size_t space1 = requestLine.find(' ');
    std::size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters
    // "/a?x=1".
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    std::size_t at = lineEnd + 2;
    while (at < head.size()) {
        std::size_t end = head.find("\r\n", at);
        // An empty line, where the next line end is found at once, closes the headers.
        if (end == std::string::npos || end == at) break;
        request.headers.push_back(head.substr(at, end - at));
        at = end + 2;
    }
    // Routes match without the query, so "/a?x=1" looks up "/a", while the recorded request keeps
    // the full target. Without a question mark the whole target is the path.
    std::string path = request.target.substr(0, request.target.find('?'));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before anything is sent, so a client that has its answer will find its request
        // in requests().
        requests_.push_back(request);
    }
    Reply reply = replyFor(path);
    auto waitForStop = [this] {
        while (!stopping_) ::usleep(20 * 1000);
    };
    if (reply.behaviour == Behaviour::acceptAndSayNothing) return waitForStop();

    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
    for (const std::string& line : reply.headers) out += line + "\r\n";
    out += "Connection: close\r\n";
    if (reply.behaviour == Behaviour::chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        if (!sendAll(connection, out)) return;
        // A body of 2500 bytes goes out in pieces of 1024, 1024 and 452, with the sizes in
        // hexadecimal: 400, 400 and 1c4. The chunk of size 0 after the loop marks the end, and an
        // empty body sends only that one.
        for (std::size_t i = 0; i < reply.body.size(); i += 1024) {
            std::string piece = reply.body.substr(i, 1024);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            if (!sendAll(connection, size + piece + "\r\n")) return;
        }
        sendAll(connection, "0\r\n\r\n");
        return;
    }
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n\r\n";
    switch (reply.behaviour) {
    // Announces the full length but sends no body, then holds the connection open until the server
    // stops, so the client has to rely on its own time-out.
    case Behaviour::stallAfterHeaders: sendAll(connection, out); return waitForStop();
    // Content-Length still gives the whole size: a 10-byte body is announced as 10, and the
    // connection closes after 5.
    case Behaviour::truncated: sendAll(connection, out + reply.body.substr(0, reply.body.size() / 2)); return;
    default: sendAll(connection, out + reply.body); return;
    }
}

}  // namespace testsupport
