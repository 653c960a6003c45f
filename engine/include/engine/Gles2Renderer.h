#pragma once

#include <memory>

#include "engine/Renderer.h"

namespace engine {

/// The GLES2 backend, drawing with the GL context current on the calling thread (the host
/// made it). Null, with a log line, when no GLES2 context is current or its programs fail.
std::unique_ptr<Renderer> createGles2Renderer();

}  // namespace engine
