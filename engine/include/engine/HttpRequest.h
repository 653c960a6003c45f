#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class HttpClient;
class HttpResponse;

/// One HTTP request for HttpClient: method, URL, header lines, a tag for the handler and the
/// handler itself. Made and read on the game thread only.
class HttpRequest : public Object {
public:
    enum class Type { Get };
    /// Called on the game thread, in a frame after the one that sent the request.
    using Callback = std::function<void(HttpClient& client, HttpResponse& response)>;
    /// What the request does with its handler's target until the handler runs.
    enum class TargetLifetime {
        keepAlive,        ///< holds a reference: the target lives until its handler has run
        dropIfDestroyed,  ///< holds none: a target destroyed meanwhile gets no call
    };

    static Ref<HttpRequest> create();
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type requestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& url() const { return url_; }
    /// Header lines as sent, such as "Accept:text/plain", in this order.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& headers() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& tag() const { return tag_; }
    /// `callback` runs for `target` (may be null: then it always runs).
    void setResponseCallback(Object* target, Callback callback,
                             TargetLifetime lifetime = TargetLifetime::dropIfDestroyed);

    /// Runs the handler unless its target is gone; then lets go of the target. For HttpClient.
    void deliver(HttpClient& client, HttpResponse& response);

private:
    Type type_ = Type::Get;
    std::string url_;
    std::vector<std::string> headers_;
    std::string tag_;
    Callback callback_;
    bool hasTarget_ = false;
    Ref<Object> keptTarget_;
    WeakRef<Object> watchedTarget_;
};

}  // namespace engine
