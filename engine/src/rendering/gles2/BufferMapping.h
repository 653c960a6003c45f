#pragma once

#include <GLES2/gl2.h>

#include <cstddef>

namespace engine::gles2 {

/// Writing into a buffer object's own storage (glMapBufferRange), where the current context
/// has it: core in OpenGL ES 3.0, GL_EXT_map_buffer_range on ES 2.0 devices. Entry points are
/// looked up at run time, so the library needs nothing beyond ES 2.0 to load.
class BufferMapping {
public:
    /// Looks the entry points up for the context current on this thread; unavailable when the
    /// context has no way to map buffers.
    void resolve();
    bool available() const { return map_ != nullptr; }
    void reset() { *this = BufferMapping(); }

    /// Maps the first `bytes` of the buffer bound to GL_ARRAY_BUFFER for writing, its old
    /// contents discarded; only what is later flushed is kept. Null on failure.
    void* mapForWriting(std::size_t bytes) const;
    /// Keeps the first `bytes` written, unmaps the buffer bound to GL_ARRAY_BUFFER, and returns
    /// whether its contents survived (false when the store was lost while mapped).
    bool unmap(std::size_t bytes) const;

private:
    using MapRange = void*(GL_APIENTRY*)(GLenum, GLintptr, GLsizeiptr, GLbitfield);
    using FlushRange = void(GL_APIENTRY*)(GLenum, GLintptr, GLsizeiptr);
    using Unmap = GLboolean(GL_APIENTRY*)(GLenum);
    MapRange map_ = nullptr;
    FlushRange flush_ = nullptr;
    Unmap unmap_ = nullptr;
};

}  // namespace engine::gles2
