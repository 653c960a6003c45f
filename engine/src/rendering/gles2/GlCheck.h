#pragma once

#include <GLES2/gl2.h>

namespace engine::gles2 {

/// Logs every pending GL error, naming the call that raised it.
void checkGlError(const char* call, const char* file, int line);

/// Whether the current context lists extension `name`.
bool hasExtension(const char* name);
/// Whether `list`, names separated by spaces (an extension string), holds `name`.
bool listsName(const char* list, const char* name);
/// The sampling every picture texture has, set on the one bound to GL_TEXTURE_2D: linear,
/// clamped at the edges.
void setPictureSampling();

}  // namespace engine::gles2

// Debug builds check every GL call; release builds pay nothing for it.
#ifndef NDEBUG
#define glCheck(call)                                                                                                  \
    do {                                                                                                               \
        call;                                                                                                          \
        ::engine::gles2::checkGlError(#call, __FILE__, __LINE__);                                                      \
    } while (false)
#else
#define glCheck(call) call
#endif
