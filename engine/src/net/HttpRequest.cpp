#include "engine/HttpRequest.h"

namespace engine {

Ref<HttpRequest> HttpRequest::create() { return makeInitialised<HttpRequest>(); }

void HttpRequest::setResponseCallback(Object* target, Callback callback, TargetLifetime lifetime)
{
    callback_ = std::move(callback);
    hasTarget_ = target != nullptr;
    keptTarget_ = lifetime == TargetLifetime::keepAlive ? target : nullptr;
    watchedTarget_ = WeakRef<Object>(target);
}

void HttpRequest::deliver(HttpClient& client, HttpResponse& response)
{
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    // The target may own this request; keep it until the handler is done.
    Ref<Object> target = keptTarget_;
    keptTarget_.reset();
    if (!callback || (hasTarget_ && !watchedTarget_)) return;
    callback(client, response);
}

}  // namespace engine
