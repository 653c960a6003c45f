#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

/// Whether the environment variable `variable` (MEDIRUSH_REQUIRE_GL, MEDIRUSH_REQUIRE_PTRACE)
/// says that this machine must have what it names: set, and neither empty nor "0". ./test sets
/// them, because it runs where scripts/setup has installed everything.
inline bool machineMustHave(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace testsupport

/// Leaves the current test (or fixture SetUp) when this machine lacks something that the test
/// needs: a skip saying why, or a failure saying why when `variable` requires it, so that a
/// fault of ours that looks like a missing facility cannot pass as skipped.
#define MEDIRUSH_SKIP_UNLESS_REQUIRED(variable, reason)                                                                \
    do {                                                                                                               \
        if (::testsupport::machineMustHave(variable)) FAIL() << reason << " (" variable " is set)";                    \
        GTEST_SKIP() << reason << " (set " variable "=1 to make this a failure)";                                      \
    } while (0)
