/*
 * Finds the buffer mapping calls of the current context at run time and wraps them for writing
 * vertex data. resolve fills the three pointers together; mapForWriting then hands out the store
 * of a buffer, and unmap flushes the part written and releases it. Both act on whatever is bound
 * to GL_ARRAY_BUFFER, so the caller must have the same buffer bound again before unmap.
 */
#include "rendering/gles2/BufferMapping.h"

#include <dlfcn.h>

#include <cstdio>

#include "rendering/gles2/GlCheck.h"

namespace engine::gles2 {

namespace {

// The same values in ES 3.0 and GL_EXT_map_buffer_range.
constexpr GLbitfield mapWriteBit = 0x0002;
constexpr GLbitfield mapInvalidateBufferBit = 0x0008;
constexpr GLbitfield mapFlushExplicitBit = 0x0010;

int contextMajorVersion()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // "OpenGL ES 3.2" gives 3. Text in another form, or none at all, gives 0 and leads to the
    // extension check.
    if (version && std::sscanf(version, "OpenGL ES %d.%d", &major, &minor) == 2) return major;
    return 0;
}

// Entry points of the library already loaded, else from the context's own lookup (whoever
// made the context loaded EGL; the engine does not link it).
void* entryPoint(const char* name)
{
    if (void* p = dlsym(RTLD_DEFAULT, name)) return p;
    using GetProcAddress = void* (*)(const char*);
    static auto eglLookup = reinterpret_cast<GetProcAddress>(dlsym(RTLD_DEFAULT, "eglGetProcAddress"));
    return eglLookup ? eglLookup(name) : nullptr;
}

}  // namespace

void BufferMapping::resolve()
{
    reset();
    void *map = nullptr, *flush = nullptr, *unmap = nullptr;
    if (contextMajorVersion() >= 3) {
        map = entryPoint("glMapBufferRange");
        flush = entryPoint("glFlushMappedBufferRange");
        unmap = entryPoint("glUnmapBuffer");
    } else if (hasExtension("GL_EXT_map_buffer_range") && hasExtension("GL_OES_mapbuffer")) {
        map = entryPoint("glMapBufferRangeEXT");
        flush = entryPoint("glFlushMappedBufferRangeEXT");
        unmap = entryPoint("glUnmapBufferOES");
    }
    // All three or none: available() looks at map_ alone.
    if (!map || !flush || !unmap) return;
    map_ = reinterpret_cast<MapRange>(map);
    flush_ = reinterpret_cast<FlushRange>(flush);
    unmap_ = reinterpret_cast<Unmap>(unmap);
}

void* BufferMapping::mapForWriting(std::size_t bytes) const
{
    if (!map_) return nullptr;
    void* p = nullptr;
    glCheck(p = map_(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                     mapWriteBit | mapInvalidateBufferBit | mapFlushExplicitBit));
    return p;
}

bool BufferMapping::unmap(std::size_t bytes) const
{
    // With the explicit flush bit set, bytes not flushed are undefined afterwards, so 0 drops
    // whatever was written.
    if (bytes > 0) glCheck(flush_(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes)));
    GLboolean kept = GL_FALSE;
    glCheck(kept = unmap_(GL_ARRAY_BUFFER));
    return kept == GL_TRUE;
}

}  // namespace engine::gles2
