#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The engine's one reading of UTF-8, for every place that checks, repairs or converts text
// (the settings store, the JNI strings). Well-formed means as Unicode defines it: no overlong
// forms, no encoded surrogates, nothing past U+10FFFF. Repair replaces each maximal ill-formed
// subsequence (the longest start of a sequence that could still have become well-formed, or
// else one byte) with one U+FFFD.
namespace engine::utf8 {

/// Length of the well-formed sequence at the start of `text`, or 0 when there is none;
/// `codePoint` receives its value.
std::size_t sequenceLength(std::string_view text, char32_t& codePoint);
/// True when all of `text` is well-formed.
bool isValid(std::string_view text);
/// `text` with each maximal ill-formed subsequence replaced by U+FFFD.
std::string repaired(std::string_view text);
/// UTF-8 to UTF-16, repairing as `repaired` does.
std::u16string toUtf16(std::string_view text);
/// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view text);

}  // namespace engine::utf8
