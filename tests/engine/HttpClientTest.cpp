/*
 * Sends requests through the engine's HTTP client to a local server and checks what the response
 * handlers get to see. A request built by get() copies its response into an optional Outcome owned
 * by the test, so an optional still empty means that the handler has not run. Handlers run from
 * frames and not from send(), so a test has to go on calling frame(), which runUntil() does until
 * a condition holds or its time is up. fetch() joins these steps for the plain case of one request
 * and one answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "EngineFixture.h"
#include "LocalHttpServer.h"
#include "engine/HttpClient.h"
#include "engine/Node.h"

using testsupport::LocalHttpServer;

namespace {

// Holds copies, because the handler gets the response by reference and the test reads the values
// after the handler has returned.
struct Outcome {
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string error;
    std::string tag;
};

class HttpClientTest : public testsupport::EngineFixture {
protected:
    engine::HttpClient& client() { return engine::HttpClient::instance(); }

    // The handler keeps a reference to `into`, so that optional has to be alive whenever the
    // handler may run. The path doubles as the tag, which shows that a response leads back to its
    // own request. With a target given, destroying that object silences the handler.
    engine::Ref<engine::HttpRequest> get(const std::string& path, std::optional<Outcome>& into,
                                         engine::Object* target = nullptr)
    {
        auto request = engine::HttpRequest::create();
        request->setUrl(server.baseUrl() + path);
        request->setTag(path);
        request->setResponseCallback(target, [&into](engine::HttpClient&, engine::HttpResponse& response) {
            into = Outcome{response.succeeded(), response.responseCode(), response.responseData(),
                           response.errorBuffer(), response.request()->tag()};
        });
        return request;
    }

    /// Runs frames until `done` or 10 s of wall time.
    template <class Done>
    bool runUntil(Done done)
    {
        // The steady clock is used because a change of the system time can't stretch or shorten
        // the wait.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition met in the very last frame still counts as met.
        return done();
    }

    // Comes back empty if no handler ran within the limit of runUntil(), which is why callers test
    // has_value() before they look at the fields.
    std::optional<Outcome> fetch(const std::string& path)
    {
        std::optional<Outcome> outcome;
        client().send(get(path, outcome));
        runUntil([&] { return outcome.has_value(); });
        return outcome;
    }

    // GoogleTest builds a new fixture for each test, so routes and recorded requests start afresh
    // and a test can expect exactly one request.
    LocalHttpServer server;
};

TEST_F(HttpClientTest, AResponseReachesItsHandlerInALaterFrameWithTheHeaderLinesSentInOrder)
{
    server.route("/doc", {LocalHttpServer::Behaviour::answer, 200, "hello", {}});
    std::optional<Outcome> outcome;
    auto request = get("/doc", outcome);
    request->setHeaders({"Authorization:abc", "GIK:key-1"});
    client().send(request);
    // The transfer may well be over by now; the handler still waits for a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(outcome.has_value());
    ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(outcome->succeeded);
    EXPECT_EQ(outcome->status, 200);
    EXPECT_EQ(outcome->body, "hello");
    EXPECT_EQ(outcome->tag, "/doc");
    ASSERT_EQ(server.requests().size(), 1u);
    const LocalHttpServer::Request sent = server.requests()[0];
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, "/doc");
    // The Host line comes from the HTTP library and is left out. What remains must be exactly the
    // two lines set above, so a default header such as Accept or User-Agent would fail the
    // comparison.
    std::vector<std::string> ours;
    for (const std::string& line : sent.headers)
        if (line.rfind("Host:", 0) != 0) ours.push_back(line);
    EXPECT_EQ(ours, (std::vector<std::string>{"Authorization:abc", "GIK:key-1"}));
    EXPECT_EQ(client().pendingCount(), 0u);
}

TEST_F(HttpClientTest, TransfersThatGoWrongFailWithAReasonAndAnErrorStatusIsStillAnAnswer)
{
    // Four times the response limit of 16 KiB set below, so both large routes have to run into it.
    const std::string big(64 * 1024, 'x');
    using B = LocalHttpServer::Behaviour;
    server.route("/silent", {B::acceptAndSayNothing, 200, "", {}});
    server.route("/stall", {B::stallAfterHeaders, 200, "never sent", {}});
    server.route("/truncated", {B::truncated, 200, "0123456789abcdefghij", {}});
    server.route("/error", {B::answer, 500, "{\"a\":1}", {}});
    server.route("/big", {B::answer, 200, big, {}});
    server.route("/big-chunked", {B::chunked, 200, big, {}});
    server.route("/to-ftp", {B::answer, 302, "", {"Location: ftp://127.0.0.1/x"}});
    server.route("/to-file", {B::answer, 302, "", {"Location: file:///etc/hostname"}});
    server.route("/to-doc", {B::answer, 302, "", {"Location: /doc"}});
    server.route("/doc", {B::answer, 200, "moved here", {}});
    // Half a second lets the silent and the stalled transfer fail well inside the 3 s allowed to
    // each case.
    client().setTimeoutForRead(0.5);
    client().setMaxResponseBytes(16 * 1024);

    struct Case {
        const char* path;
        bool succeeded;
        long status;
        const char* body;
    };
    // A status of 0 means that no status line arrived. Failures after the headers keep the status
    // received, so a stalled body still reports 200 and a refused redirect reports its own 302. A
    // null body is not compared.
    const Case cases[] = {
        {"/silent", false, 0, nullptr},     {"/stall", false, 200, nullptr},   {"/truncated", false, 200, nullptr},
        {"/error", true, 500, "{\"a\":1}"}, {"/big", false, 200, nullptr},     {"/big-chunked", false, 200, nullptr},
        {"/to-ftp", false, 302, nullptr},   {"/to-file", false, 302, nullptr}, {"/to-doc", true, 200, "moved here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto start = std::chrono::steady_clock::now();
        std::optional<Outcome> outcome = fetch(c.path);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->succeeded, c.succeeded) << outcome->error;
        EXPECT_EQ(outcome->status, c.status);
        if (c.body) {
            EXPECT_EQ(outcome->body, c.body);
        }
        if (!c.succeeded) {
            EXPECT_FALSE(outcome->error.empty());
        }
        // Shows that the client ended the transfer by itself, since runUntil() alone would wait up
        // to 10 s.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    // An address of another scheme is not even tried.
    std::optional<Outcome> outcome;
    auto request = get("", outcome);
    // Replaces the address from get(), which puts the server's base URL in front of the path.
    request->setUrl("file:///etc/hostname");
    client().send(request);
    ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(outcome->succeeded);
    // A body over the limit is cut off in the write, not read to its end first.
    EXPECT_LE(fetch("/big-chunked")->body.size(), 16u * 1024);
}

TEST_F(HttpClientTest, AHandlerWhoseTargetWasDestroyedIsNotCalledAndAKeptTargetLivesUntilItsHandler)
{
    server.route("/slow", {LocalHttpServer::Behaviour::answer, 200, "ok", {}});
    std::optional<Outcome> forGone;
    {
        // This block holds the only reference to the node, and the request does not add one by
        // default. The node is therefore gone at the closing brace, while its request is still
        // pending.
        auto node = engine::Node::create();
        client().send(get("/slow", forGone, node.get()));
    }
    std::optional<Outcome> forKept;
    auto kept = engine::Node::create();
    engine::WeakRef<engine::Node> watch(kept.get());
    auto request = get("/slow", forKept);
    // Takes the place of the handler that get() installed, this time with a target that the
    // request itself keeps alive.
    request->setResponseCallback(
        kept.get(),
        [&](engine::HttpClient&, engine::HttpResponse& r) {
            forKept = Outcome();
            forKept->succeeded = r.succeeded();
        },
        engine::HttpRequest::TargetLifetime::keepAlive);
    client().send(request);
    // With both local references dropped, the pending request held by the client is what keeps the
    // node alive.
    request.reset();
    kept.reset();
    EXPECT_TRUE(watch) << "the request keeps its target";
    // Waits for the count and not for an outcome, because the first request never produces one.
    ASSERT_TRUE(runUntil([&] { return client().pendingCount() == 0; }));
    EXPECT_FALSE(forGone.has_value());
    ASSERT_TRUE(forKept.has_value());
    EXPECT_FALSE(watch) << "and lets it go once its handler has run";
}

TEST_F(HttpClientTest, AResetForgetsRequestsInFlightWithoutCallingThem)
{
    // A route that never answers makes sure the transfer is still under way when reset() is
    // called.
    server.route("/silent", {LocalHttpServer::Behaviour::acceptAndSayNothing, 200, "", {}});
    std::optional<Outcome> outcome;
    client().send(get("/silent", outcome));
    auto start = std::chrono::steady_clock::now();
    client().reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "a transfer under way is aborted";
    // Gives a response left in a queue several frames in which it would reach the handler.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(client().pendingCount(), 0u);
}

}  // namespace
