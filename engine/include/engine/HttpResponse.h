#pragma once

#include <string>

#include "engine/HttpRequest.h"
#include "engine/Object.h"

namespace engine {

/// What came back for one HttpRequest. `succeeded()` says the transfer completed; the status
/// code is reported as it came, whatever it is.
class HttpResponse : public Object {
public:
    bool init(HttpRequest* request, bool succeeded, long statusCode, std::string body, std::string errorText);

    HttpRequest* request() const { return request_.get(); }
    bool succeeded() const { return succeeded_; }
    /// The HTTP status code, 0 when no answer came.
    long responseCode() const { return statusCode_; }
    /// The body as received (for a failed transfer: what arrived before the failure).
    const std::string& responseData() const { return body_; }
    /// Why the transfer failed; empty when it succeeded.
    const std::string& errorBuffer() const { return errorText_; }

private:
    Ref<HttpRequest> request_;
    bool succeeded_ = false;
    long statusCode_ = 0;
    std::string body_;
    std::string errorText_;
};

}  // namespace engine
