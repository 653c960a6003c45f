#pragma once

#include <curl/curl.h>

#include <string>
#include <vector>

namespace engine {

/// One curl easy handle with its header list; move-only, freed with the handle.
class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(CurlHandle&& other) noexcept;
    CurlHandle& operator=(CurlHandle&& other) noexcept;
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    /// Hands `lines` to curl as its header list, in order, in curl's own forms ("Name:" with
    /// nothing after it removes a header curl would add).
    void setHeaders(const std::vector<std::string>& lines);

private:
    void free();
    CURL* handle_ = nullptr;
    curl_slist* headers_ = nullptr;
};

}  // namespace engine
