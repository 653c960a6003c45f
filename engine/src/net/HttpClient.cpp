/*
 * Fetches web addresses on one background thread and hands the answers back on the game thread.
 * send() copies a request's values into a job and keeps the request itself in pending_ under the
 * job's id; the worker runs jobs one at a time and queues plain results. dispatchResponses()
 * matches results to requests by id and delivers them. The worker's mutex guards the two queues;
 * pending_ and the settings are touched without it and belong to the game thread.
 */
#include "engine/HttpClient.h"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "net/CurlHandle.h"

namespace engine {

namespace {

// What the worker needs of a request: plain values, so that no reference count is touched off
// the game thread.
struct TransferJob {
    std::uint64_t id = 0;
    std::string url;
    std::vector<std::string> headers;
    double connectTimeoutSeconds = 0;
    double overallTimeoutSeconds = 0;
    std::size_t maxBytes = 0;
};

struct TransferResult {
    std::uint64_t id = 0;
    bool succeeded = false;
    long statusCode = 0;
    std::string body;
    std::string errorText;
};

struct BodySink {
    std::string* body;
    std::size_t maxBytes;
    bool overLimit = false;
};

// The limit is kept here rather than with curl's maximum-file-size option, which lets a body
// without a length (chunked) through.
size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    size_t bytes = size * count;
    // A body of exactly maxBytes passes. With a limit of 10 and 8 bytes held, a chunk of 2 is kept
    // and one of 3 stops the transfer.
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->overLimit = true;
        return 0;  // fails the transfer with a write error
    }
    sink->body->append(data, bytes);
    return bytes;
}

// curl calls this repeatedly during a transfer; a nonzero return makes it give up, which lets the
// worker's destructor end a long download early.
int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

bool hasHttpScheme(const std::string& url)
{
    auto startsWith = [&](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// Rounds to the nearest millisecond: 2.5 seconds gives 2500. Zero or less becomes 1, because curl
// takes 0 to mean its default connect limit or no overall limit.
long milliseconds(double seconds) { return seconds <= 0 ? 1 : static_cast<long>(seconds * 1000 + 0.5); }

}  // namespace

struct HttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<TransferJob> jobs;
    std::deque<TransferResult> results;
    std::atomic<bool> stopping{false};
    // Declared last so that the mutex, queues and flag exist before the thread starts using them.
    std::thread thread;

    Worker() : thread([this] { run(); }) {}
    ~Worker()
    {
        {
            // The flag changes under the mutex so that run() cannot test it, miss the change and
            // then sleep through the notification.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    void run()
    {
        for (;;) {
            TransferJob job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs with no lock held, so sending and dispatching do not wait for the network.
            TransferResult result = transfer(job);
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) return;
            results.push_back(std::move(result));
        }
    }

    TransferResult transfer(const TransferJob& job)
    {
        TransferResult result;
        result.id = job.id;
        // curl would guess a scheme for an address without one; such an address is refused.
        if (!hasHttpScheme(job.url)) {
            result.errorText = "only http:// and https:// addresses are fetched: \"" + job.url + "\"";
            return result;
        }
        CurlHandle curl;
        if (!curl) {
            result.errorText = "cannot make a curl handle";
            return result;
        }
        char errorBuffer[CURL_ERROR_SIZE] = {};
        BodySink sink{&result.body, job.maxBytes};
        CURL* h = curl.get();
        curl_easy_setopt(h, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
        // Signal-based timeouts do not work reliably with several threads, so curl is kept from
        // using signals.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(job.connectTimeoutSeconds));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, milliseconds(job.overallTimeoutSeconds));
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, checkAbort);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &stopping);
        // No "Expect" or "Accept" of curl's own: the request carries the caller's lines only.
        std::vector<std::string> headers;
        for (const std::string& line : job.headers) {
            // curl drops a header whose value is blank; "Name;" is its form for sending "Name:".
            std::size_t colon = line.find(':');
            // "X-A: " has its colon at 3 and only a blank after it, so it goes to curl as "X-A;";
            // "X-A: 1" stays as it is.
            bool blank = colon != std::string::npos && colon > 0 &&
                         line.find_first_not_of(" \t", colon + 1) == std::string::npos;
            headers.push_back(blank ? line.substr(0, colon) + ";" : line);
        }
        headers.push_back("Accept:");
        curl.setHeaders(headers);

        CURLcode code = curl_easy_perform(h);
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.statusCode);
        // Tested first, since curl itself reports only a general write error here.
        if (sink.overLimit) {
            result.errorText = "response body larger than " + std::to_string(job.maxBytes) + " bytes";
        } else if (code != CURLE_OK) {
            result.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        } else {
            // A completed exchange counts whatever its status: a 404 also succeeds, and statusCode
            // tells it from a 200.
            result.succeeded = true;
        }
        return result;
    }
};

HttpClient& HttpClient::instance()
{
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() { reset(); }

void HttpClient::send(const Ref<HttpRequest>& request)
{
    if (!request) return;
    if (!worker_) {
        // Set up once per process, before the first worker thread can use curl.
        static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)curlReady;
        worker_ = std::make_unique<Worker>();
    }
    TransferJob job;
    // Ids are not restarted by reset(), so an old result cannot match a newer request.
    job.id = nextId_++;
    job.url = request->url();
    job.headers = request->headers();
    job.connectTimeoutSeconds = connectTimeoutSeconds_;
    job.overallTimeoutSeconds = overallTimeoutSeconds_;
    job.maxBytes = maxResponseBytes_;
    pending_[job.id] = request;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->jobs.push_back(std::move(job));
    }
    worker_->wake.notify_one();
}

void HttpClient::dispatchResponses()
{
    // Every frame calls this; with nothing sent there is nothing to wait for, and no lock is taken.
    if (!worker_ || pending_.empty()) return;
    std::deque<TransferResult> finished;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Taken in one swap so that handlers run without the lock; a handler that calls send()
        // would otherwise lock the same mutex twice.
        finished.swap(worker_->results);
    }
    for (TransferResult& result : finished) {
        auto it = pending_.find(result.id);
        if (it == pending_.end()) continue;
        Ref<HttpRequest> request = std::move(it->second);
        // Erased before delivery because the handler may change pending_ through send() or
        // reset().
        pending_.erase(it);
        Ref<HttpResponse> response = makeInitialised<HttpResponse>(request.get(), result.succeeded, result.statusCode,
                                                                   std::move(result.body), std::move(result.errorText));
        request->deliver(*this, *response);
    }
}

// Ends the worker first, which waits for its thread, then drops unanswered requests without
// calling their handlers. The defaults return: 30 and 60 seconds and 8 << 20 = 8388608 bytes.
void HttpClient::reset()
{
    worker_.reset();
    // Requests may own objects whose destructors send again: empty the map before they go.
    std::map<std::uint64_t, Ref<HttpRequest>> dropped;
    dropped.swap(pending_);
    dropped.clear();
    connectTimeoutSeconds_ = 30;
    overallTimeoutSeconds_ = 60;
    maxResponseBytes_ = 8u << 20;
}

}  // namespace engine
