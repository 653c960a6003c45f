/*
 * Fills a response with the outcome of one transfer; the body and error text are moved in.
 */
#include "engine/HttpResponse.h"

namespace engine {

bool HttpResponse::init(HttpRequest* request, bool succeeded, long statusCode, std::string body, std::string errorText)
{
    request_ = request;
    succeeded_ = succeeded;
    statusCode_ = statusCode;
    body_ = std::move(body);
    errorText_ = std::move(errorText);
    return true;
}

}  // namespace engine
