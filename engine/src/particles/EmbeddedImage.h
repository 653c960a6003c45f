#pragma once

#include <string>

#include "engine/Image.h"

namespace engine {

/// Decodes a picture carried inside a text file: base64 of the picture file, itself gzip- or
/// zlib-compressed or not. False, with `error` saying why, when any step fails.
[[nodiscard]] bool decodeEmbeddedImage(const std::string& base64, Image& out, std::string& error);

}  // namespace engine
