#pragma once

#include <string>

namespace cachetest {

/// Save n of the cache kill test: a document whose length changes with n, so that a file cut
/// short or mixed from two saves is never one of them.
inline std::string cacheDocumentFor(int n)
{
    return "{\"save\": " + std::to_string(n) + ", \"pad\": \"" + std::string(96 * 1024 + (n % 7) * 1531, 'a' + n % 26) +
           "\"}";
}

}  // namespace cachetest
