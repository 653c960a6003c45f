#pragma once

#include <memory>

#include "engine/Renderer.h"

namespace engine {

/// The GLES2 backend, drawing with the GL context current on the calling thread (the host
/// made it). Null, with a log line, when no GLES2 context is current or its programs fail.
/// With `mapVertexBuffers` (the default) and a context that can map buffers (ES 3.0, or
/// GL_EXT_map_buffer_range), quads are written straight into vertex buffer storage; otherwise
/// each batch is copied into it. With `uploadOnWorker` (the default) and an EGL context that a
/// second context can share, the texture cache's worker gives preloaded pictures to the GPU
/// itself; otherwise they go up on this thread, some rows a frame.
std::unique_ptr<Renderer> createGles2Renderer(bool mapVertexBuffers = true, bool uploadOnWorker = true);

}  // namespace engine
