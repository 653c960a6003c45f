/*
 * Owns a curl easy handle and the header list it points to, passing both on together when moved. A
 * moved-from object is empty, and its destructor does nothing.
 */
#include "net/CurlHandle.h"

#include <utility>

namespace engine {

CurlHandle::CurlHandle() : handle_(curl_easy_init()) {}

CurlHandle::~CurlHandle() { free(); }

CurlHandle::CurlHandle(CurlHandle&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), headers_(std::exchange(other.headers_, nullptr))
{
}

CurlHandle& CurlHandle::operator=(CurlHandle&& other) noexcept
{
    if (this != &other) {
        free();
        handle_ = std::exchange(other.handle_, nullptr);
        headers_ = std::exchange(other.headers_, nullptr);
    }
    return *this;
}

void CurlHandle::setHeaders(const std::vector<std::string>& lines)
{
    if (!handle_) return;
    // curl keeps only a pointer to the list, so it is detached before the old list is freed.
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, nullptr);
    if (headers_) curl_slist_free_all(std::exchange(headers_, nullptr));
    for (const std::string& line : lines) {
        curl_slist* grown = curl_slist_append(headers_, line.c_str());
        // A failed append leaves the existing list intact and still owned by headers_.
        if (!grown) break;
        headers_ = grown;
    }
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
}

void CurlHandle::free()
{
    if (handle_) curl_easy_cleanup(std::exchange(handle_, nullptr));
    if (headers_) curl_slist_free_all(std::exchange(headers_, nullptr));
}

}  // namespace engine
