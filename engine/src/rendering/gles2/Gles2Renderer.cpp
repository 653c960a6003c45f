/*
 * Draws batches of quads with OpenGL ES 2.0 and keeps a record of the GL state it set, so that an
 * unchanged program, blend or texture is not set again. A batch takes one of two paths: written
 * straight into a mapped vertex buffer (the segment) and recorded until submitSegment unmaps and
 * draws it, or copied into a stream buffer and drawn at once. As recorded draws happen late, code
 * that changes the target, viewport or scissor, clears or reads back submits the segment first.
 * Textures get their GL name on first upload or from a worker's shared context, and are listed so
 * that they can be deleted, or merely forgotten when the context is lost. The renderer's context
 * must be current on the calling thread throughout.
 */
#include "rendering/gles2/Gles2Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Gles2Renderer.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "rendering/gles2/GlCheck.h"
#include "rendering/gles2/SharedContextUploader.h"

namespace engine {

namespace gles2 {

// GL can hold several error flags and glGetError clears one a call, so this reads until none is
// left; a leftover would be blamed on a later call. An error from an earlier unchecked call is
// logged under this call's name.
void checkGlError(const char* call, const char* file, int line)
{
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
        log("GL: error 0x%04x from %s (%s:%d)", error, call, file, line);
}

// A hit counts if it is a whole word, with the list's start or a space before it and a space or
// the end after it. Looking for "GL_EXT_map" in "GL_EXT_map_buffer_range GL_EXT_map", the first
// hit is followed by '_' and passed over, the second is taken. The name must not be empty, as the
// search moves on by its length.
bool listsName(const char* list, const char* name)
{
    // glGetString gives null when it fails, for instance with no context current; that counts as a
    // list without the name.
    if (!list) return false;
    std::size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + length, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

bool hasExtension(const char* name)
{
    return listsName(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void setPictureSampling()
{
    // No mipmaps are made, and GL's default minifying filter wants them: left at that, the texture
    // would be incomplete and sample as black.
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    // Plain ES 2.0 samples textures whose sides are not powers of two only when they are clamped
    // to the edge, so pictures of any size depend on this.
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    glCheck(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}

}  // namespace gles2

namespace {

// GL_OES_element_index_uint lets one draw call take more than 16384 quads.
constexpr GLenum unsignedIntType = GL_UNSIGNED_INT;
// With four vertices a quad, the last quad's highest index is 16383 * 4 + 3 = 65535, the largest a
// 16-bit index can hold.
constexpr std::size_t shortIndexQuads = 16384;  // 65536 vertices

// The slots are the same in all three programs, so attribute pointers set once stay good when the
// program changes between batches.
constexpr GLuint positionAttribute = 0;
constexpr GLuint texCoordAttribute = 1;
constexpr GLuint colorAttribute = 2;

// u_transform holds the scale in xy and the offset in zw, as setProjection fills it. For a width
// of 480 points, x = 240 gives 240 * 2 / 480 - 1 = 0, the middle of clip space.
const char* const vertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main()
{
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Put before every fragment programme. Full float precision where the device has it: lower
// precision gains little on current GPUs and costs conversions on software rasterisers.
const char* const fragmentPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Indexed by ShaderKind.
const char* const fragmentSources[3] = {
    R"(
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)",
    R"(
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)",
    // Coverage in the texture's alpha scales the whole (premultiplied) vertex colour.
    R"(
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord).a; }
)",
};

// In the order of fragmentSources; used in log messages.
const char* const shaderNames[3] = {"textured colour", "colour", "alpha-textured colour"};

// Returns 0 after logging when the source does not compile; otherwise the caller owns the shader
// and must delete it.
GLuint compileShader(GLenum type, const char* source, const char* name)
{
    GLuint shader = glCreateShader(type);
    const char* parts[2] = {fragmentPrecision, source};
    // GL joins the strings it is given, so the precision lines end up ahead of the fragment
    // source. Fragment shaders have no default float precision in ES 2.0; vertex shaders do and go
    // in alone.
    if (type == GL_FRAGMENT_SHADER)
        glCheck(glShaderSource(shader, 2, parts, nullptr));
    else
        glCheck(glShaderSource(shader, 1, &source, nullptr));
    glCheck(glCompileShader(shader));
    // Starts as failure, so a status query that writes nothing is not taken for success.
    GLint ok = GL_FALSE;
    glCheck(glGetShaderiv(shader, GL_COMPILE_STATUS, &ok));
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("GL: the %s %s shader does not compile: %s", name, type == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds the shared vertex shader with one fragment shader. Returns 0 after logging on failure,
// with nothing left behind; otherwise the caller owns the program.
GLuint linkProgram(const char* fragmentSource, const char* name)
{
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Both were compiled before this test, so one bad source does not hide the log of the other,
    // and the one that did compile must be deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glCheck(glAttachShader(program, vs));
    glCheck(glAttachShader(program, fs));
    // Locations take effect at the next link, so they are bound before glLinkProgram; afterwards
    // they would change nothing.
    glCheck(glBindAttribLocation(program, positionAttribute, "a_position"));
    glCheck(glBindAttribLocation(program, texCoordAttribute, "a_texCoord"));
    glCheck(glBindAttribLocation(program, colorAttribute, "a_color"));
    glCheck(glLinkProgram(program));
    // Attached shaders are merely marked for deletion and go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glCheck(glGetProgramiv(program, GL_LINK_STATUS, &ok));
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        log("GL: the %s program does not link: %s", name, info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1 and 3
// change places, and row 2 stays. The vector must hold width * height * 4 bytes.
void flipRows(std::vector<uint8_t>& pixels, int width, int height)
{
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace

// Needs a current context, and returns null when there is none or when a shader programme cannot
// be built.
std::unique_ptr<Renderer> createGles2Renderer(bool mapVertexBuffers, bool uploadOnWorker)
{
    if (!glGetString(GL_VERSION)) {
        log("GL: no GLES2 context is current; cannot make the GLES2 renderer");
        return nullptr;
    }
    auto renderer = std::make_unique<Gles2Renderer>(mapVertexBuffers, uploadOnWorker);
    if (!renderer->init()) return nullptr;
    return renderer;
}

Gles2Renderer::Gles2Renderer(bool mapVertexBuffers, bool uploadOnWorker)
    : mapVertexBuffers_(mapVertexBuffers), uploadOnWorker_(uploadOnWorker)
{
}

Gles2Renderer::~Gles2Renderer()
{
    // A worker holding it uploads nothing more.
    if (uploader_) uploader_->close();
    // Must run before the loop below sets the handles to 0: it reads them to know which textures
    // to delete.
    deleteGlObjects();
    // Another renderer may take over these textures: they must upload anew there.
    for (Texture2D* texture : textures_) texture->setDeviceHandle(0);
}

// The GL objects come first, since makeUploader passes on the texture size limit that
// buildGlObjects reads. When this returns false, ready_ stays false and the drawing methods return
// at once.
bool Gles2Renderer::init()
{
    ready_ = buildGlObjects();
    if (ready_) makeUploader();
    return ready_;
}

void Gles2Renderer::makeUploader()
{
    // Cleared whether or not an uploader comes of it, so beginFrame asks once after each release
    // and not every frame.
    uploaderWanted_ = false;
    if (uploadOnWorker_) uploader_ = gles2::SharedContextUploader::createForCurrentContext(maxTextureSize_);
}

// Closes the worker's upload context, and beginFrame makes a new one. The closed uploader is kept
// in a short list so that sharesThisContext still knows it when a picture it made arrives late.
// Without an uploader nothing is done and none is asked for.
void Gles2Renderer::releaseUploadContext()
{
    if (!uploader_) return;
    uploader_->close();
    // Only the worker's picture under way can still come from one; a few are plenty.
    if (releasedUploaders_.size() >= 4) releasedUploaders_.erase(releasedUploaders_.begin());
    releasedUploaders_.push_back(std::move(uploader_));
    uploaderWanted_ = true;
}

// Null when uploading on the worker is off, and between a release and the next frame; pictures
// then go to the GPU on this thread.
std::shared_ptr<TextureUploader> Gles2Renderer::textureUploader() { return uploader_; }

// Tells whether a handle from this uploader names a texture in the present context. A handle is a
// bare number that may name something else in another context, so the maker's identity decides,
// compared by address.
bool Gles2Renderer::sharesThisContext(const TextureUploader& uploader) const
{
    if (!ready_) return false;
    // One released while the app was away made its textures in this very context.
    bool ours = uploader_.get() == &uploader;
    for (const auto& released : releasedUploaders_) ours = ours || released.get() == &uploader;
    return ours;
}

// A handle from a foreign or lost context is dropped without a GL call, since the same number may
// name a live texture here.
void Gles2Renderer::discardUploadedTexture(const TextureUploader& uploader, uint32_t handle)
{
    if (handle == 0 || !sharesThisContext(uploader)) return;
    GLuint name = handle;
    // GL unbinds a texture when it is deleted and may give its name out again. With the old name
    // still recorded, bindTexture would skip binding the new texture.
    if (currentTexture_ == name) currentTexture_ = 0;
    glDeleteTextures(1, &name);
}

// Takes ownership of a texture the worker uploaded: once listed in textures_, it is deleted or
// forgotten like those made here. On false the texture is left untouched.
bool Gles2Renderer::adoptUploadedTexture(Texture2D& texture, const TextureUploader& uploader, uint32_t handle)
{
    if (handle == 0 || !sharesThisContext(uploader)) return false;
    texture.setDeviceHandle(handle);
    textures_.insert(&texture);
    return true;
}

bool Gles2Renderer::buildGlObjects()
{
    for (int i = 0; i < 3; ++i) {
        Program& p = programs_[i];
        p.id = linkProgram(fragmentSources[i], shaderNames[i]);
        if (!p.id) return false;
        p.transform = glGetUniformLocation(p.id, "u_transform");
        // setProjection counts transformSerial_ up, which then differs from this and makes
        // useProgram send the transform to the new program.
        p.transformSerial = 0;
        GLint sampler = glGetUniformLocation(p.id, "u_texture");
        // The plain colour program has no u_texture, so its location is -1 and there is nothing to
        // set.
        if (sampler >= 0) {
            // glUniform1i acts on the program in use, hence the glUseProgram before it. Every
            // texture is sampled from unit 0, so this is set once per program.
            glCheck(glUseProgram(p.id));
            glCheck(glUniform1i(sampler, 0));
        }
    }
    glCheck(glUseProgram(0));
    glCheck(glGenBuffers(1, &indexBuffer_));
    indexQuads_ = 0;
    // ES 2.0 itself draws with 8-bit and 16-bit indices; 32-bit ones need this extension.
    intIndices_ = gles2::hasExtension("GL_OES_element_index_uint");
    if (mapVertexBuffers_) mapping_.resolve();
    glCheck(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_));
    // No program has index -1 and the blend is marked unknown, so the first draw sets both
    // whatever the host left behind.
    currentProgram_ = -1;
    blendKnown_ = false;
    currentTexture_ = 0;
    attributesEnabled_ = false;
    return true;
}

// Zeroes the names without any GL call: the context that owned them is gone, and deleting the
// numbers now could hit objects of the new one.
void Gles2Renderer::forgetGlObjects()
{
    for (Program& p : programs_) p = Program{};
    segment_ = {};
    recorded_.clear();
    doomedTextures_.clear();
    mapping_.reset();
    for (auto& pool : streamBuffers_) pool.clear();
    indexBuffer_ = 0;
    indexQuads_ = 0;
    // Without a handle, a texture is uploaded again when it is next needed, and uploadTextureRows
    // then lists it anew.
    for (Texture2D* texture : textures_) texture->setDeviceHandle(0);
    textures_.clear();
    framebuffers_.clear();
    // These ids keep a failure from being logged twice; a failure on the new context is worth a
    // new message.
    failedUploads_.clear();
    currentProgram_ = -1;
    blendKnown_ = false;
    currentTexture_ = 0;
    attributesEnabled_ = false;
}

void Gles2Renderer::deleteGlObjects()
{
    if (!ready_) return;
    // Unmaps the segment and drops its recorded draws. It also deletes the doomed textures, which
    // are no longer in textures_ and would be missed by the loop below.
    submitSegment(false);
    restoreState();
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    for (auto& pool : streamBuffers_) {
        for (StreamBuffer& buffer : pool) glDeleteBuffers(1, &buffer.name);
        pool.clear();
    }
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    for (auto& [texture, framebuffer] : framebuffers_) glDeleteFramebuffers(1, &framebuffer);
    // The set itself stays filled, because the destructor still walks it to reset the handles.
    for (Texture2D* texture : textures_) {
        GLuint name = texture->deviceHandle();
        glDeleteTextures(1, &name);
    }
    framebuffers_.clear();
}

void Gles2Renderer::contextRecreated()
{
    // The old context took every GL name with it; nothing is deleted, all is made anew.
    forgetGlObjects();
    // If this fails, ready_ is false and the drawing methods return early, so the app runs on
    // without GL objects.
    ready_ = buildGlObjects();
    if (!ready_) log("GL: the renderer could not be rebuilt on the new context; frames stay empty");
    // What the old upload context made went with the old context. Lost without a release
    // first, it is not destroyed: its handles may name the host's new objects by now.
    if (uploader_) uploader_->abandon();
    // With this one and the released ones gone, sharesThisContext refuses handles made in the old
    // context, so a picture still on its way from the worker is not taken for an object of the new
    // context.
    uploader_.reset();
    releasedUploaders_.clear();
    if (ready_) makeUploader();
}

void Gles2Renderer::beginFrame(Size windowPoints, Size surfacePixels, Color4F clearColor)
{
    // The base class is told of the frame even when the GL side is not ready.
    Renderer::beginFrame(windowPoints, surfacePixels, clearColor);
    if (!ready_) return;
    // Drawn outside a frame and never ended: it goes out where it was meant to, before the clear.
    submitSegment();
    // Released when the app went away; the context is current again.
    if (uploaderWanted_) makeUploader();
    // Each slot has its own pool of vertex buffers, taken in turn, so this frame does not write
    // into buffers the GPU may still be reading for the frame before.
    frameSlot_ = (frameSlot_ + 1) % framesInFlight;
    nextStreamBuffer_ = 0;
    inFrame_ = true;
    // Whatever the host bound is the frame's framebuffer (not always 0 on every platform).
    glCheck(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameFramebuffer_));
    frameViewport_ = frameViewport();
    Rect whole(Vec2(), drawableSize());
    if (!(frameViewport_ == whole)) {
        // Bars around a frame fitted into a resized window.
        glCheck(glViewport(0, 0, static_cast<GLsizei>(whole.size.width), static_cast<GLsizei>(whole.size.height)));
        glCheck(glClearColor(0, 0, 0, 1));
        glCheck(glClear(GL_COLOR_BUFFER_BIT));
    }
    // The clear above covered the whole window; this narrows the viewport to the frame. It must
    // come before clearBoundTarget, which takes the area to clear from viewport_.
    setProjection(windowPoints, frameViewport_);
    clearBoundTarget(clearColor);
}

void Gles2Renderer::endFrame()
{
    Renderer::endFrame();
    if (!ready_) return;
    // Comes after the base class's endFrame, so that anything drawn there goes out with this frame
    // too.
    submitSegment();
    restoreState();
    inFrame_ = false;
}

// Leaves the context as the host expects it between frames: its own framebuffer bound, no program,
// buffers or texture, blending and vertex arrays off.
void Gles2Renderer::restoreState()
{
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameFramebuffer_)));
    glCheck(glUseProgram(0));
    glCheck(glBindBuffer(GL_ARRAY_BUFFER, 0));
    glCheck(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    glCheck(glBindTexture(GL_TEXTURE_2D, 0));
    glCheck(glDisable(GL_BLEND));
    if (attributesEnabled_) {
        glCheck(glDisableVertexAttribArray(positionAttribute));
        glCheck(glDisableVertexAttribArray(texCoordAttribute));
        glCheck(glDisableVertexAttribArray(colorAttribute));
    }
    // The records must match the calls above. Blending is now off, so marking it unknown makes the
    // next applyBlend switch it on again; no texture is bound, which is what 0 says.
    currentProgram_ = -1;
    blendKnown_ = false;
    currentTexture_ = 0;
    attributesEnabled_ = false;
}

// Sets the viewport and the mapping from points to clip space. Recorded draws would pick up the
// new values, so the segment must be submitted before this is called, as beginFrame and bindTarget
// do.
void Gles2Renderer::setProjection(Size points, Rect viewportPixels)
{
    viewport_ = viewportPixels;
    glCheck(glViewport(static_cast<GLint>(viewportPixels.origin.x), static_cast<GLint>(viewportPixels.origin.y),
                       static_cast<GLsizei>(viewportPixels.size.width),
                       static_cast<GLsizei>(viewportPixels.size.height)));
    // Points to clip space: (0, 0) is the bottom-left corner, y up.
    float w = points.width > 0 ? points.width : 1, h = points.height > 0 ? points.height : 1;
    // For 480 x 320 points the scale is 2/480 and 2/320 and the offset -1, so (480, 320) lands on
    // (1, 1), the top-right corner. An empty size counts as 1 to avoid dividing by zero.
    transform_[0] = 2 / w;
    transform_[1] = 2 / h;
    transform_[2] = -1;
    transform_[3] = -1;
    // Marks the transform as stale in all programs at once; useProgram sends it to each when that
    // one is next used.
    ++transformSerial_;
}

void Gles2Renderer::useProgram(ShaderKind shader)
{
    int index = static_cast<int>(shader);
    Program& p = programs_[index];
    if (currentProgram_ != index) {
        glCheck(glUseProgram(p.id));
        currentProgram_ = index;
    }
    // Uniform values belong to a program, so each remembers which transform it last got. This
    // follows glUseProgram because the uniform goes to the program in use.
    if (p.transformSerial != transformSerial_) {
        glCheck(glUniform4fv(p.transform, 1, transform_));
        p.transformSerial = transformSerial_;
    }
}

void Gles2Renderer::applyBlend(BlendFunc blend)
{
    if (blendKnown_ && blend == currentBlend_) return;
    // Blending is off after restoreState, so an unknown blend means it has to be enabled as well
    // as set.
    if (!blendKnown_) glCheck(glEnable(GL_BLEND));
    glCheck(glBlendFunc(blend.source, blend.destination));
    currentBlend_ = blend;
    blendKnown_ = true;
}

// Skipping is right only while currentTexture_ tells the truth: code that binds or deletes a
// texture directly must update it too.
void Gles2Renderer::bindTexture(GLuint name)
{
    if (name == currentTexture_) return;
    glCheck(glBindTexture(GL_TEXTURE_2D, name));
    currentTexture_ = name;
}

// All quads share one index pattern, so one buffer serves every batch and grows when a draw needs
// more. The caller must have indexBuffer_ bound to GL_ELEMENT_ARRAY_BUFFER.
void Gles2Renderer::prepareIndices(std::size_t quads)
{
    if (quads <= indexQuads_) return;
    // Growing at least twofold keeps refills rare: with 1024 quads held and 1500 needed, 2048 are
    // made. The 16-bit limit below cuts nothing off, as callers without 32-bit indices ask for at
    // most 16384.
    std::size_t wanted = std::max<std::size_t>(quads, std::max<std::size_t>(indexQuads_ * 2, 1024));
    if (!intIndices_) wanted = std::min(wanted, shortIndexQuads);
    auto fill = [wanted](auto* indices) {
        for (std::size_t q = 0; q < wanted; ++q) {
            // Quad 2 starts at vertex 8 and gets the indices 8, 9, 10, 10, 9, 11.
            auto base = static_cast<std::remove_pointer_t<decltype(indices)>>(q * 4);
            auto* i = indices + q * 6;
            // bottom-left, bottom-right, top-left; top-left, bottom-right, top-right
            i[0] = base;
            i[1] = base + 1;
            i[2] = base + 2;
            i[3] = base + 2;
            i[4] = base + 1;
            i[5] = base + 3;
        }
    };
    if (intIndices_) {
        std::vector<GLuint> indices(wanted * 6);
        fill(indices.data());
        glCheck(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                             indices.data(), GL_STATIC_DRAW));
    } else {
        std::vector<GLushort> indices(wanted * 6);
        fill(indices.data());
        glCheck(glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                             indices.data(), GL_STATIC_DRAW));
    }
    indexQuads_ = wanted;
}

// Records a batch that lies in the mapped segment and draws any other at once. Both paths keep the
// order of the calls, since a direct draw submits the segment first.
void Gles2Renderer::drawBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader, const Quad* quads,
                              std::size_t count)
{
    if (!ready_) return;
    GLuint name = 0;
    // When this returns early for quads in the segment, segment_.used stays where it was and the
    // next batch is written over them.
    if (shader != ShaderKind::Color) {
        // A picture that did not reach the GPU draws nothing rather than a black box.
        if (!texture || texture->deviceHandle() == 0) return;
        name = texture->deviceHandle();
    }
    if (inSegment(quads)) {
        // Drawn when the segment is unmapped; what follows is written after it.
        auto first = static_cast<std::size_t>(quads - segment_.quads);
        // The GL name is recorded, not the texture object, which may be destroyed before the draw;
        // destroyTexture then puts off deleting the name.
        recorded_.push_back({name, blend, shader, first, count});
        segment_.used = first + count;
        return;
    }
    // A batch copied from the renderer's own array goes out now, after what is recorded.
    submitSegment();
    if (name) bindTexture(name);
    streamVertices(quads, count);
    useProgram(shader);
    applyBlend(blend);
    glCheck(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_));
    // Without 32-bit indices a large batch is split: 40000 quads go out as 16384, 16384 and 7232.
    // Each part points the attributes at its own first quad, so its indices start from 0 again.
    std::size_t perDraw = intIndices_ ? count : shortIndexQuads;
    prepareIndices(std::min(count, perDraw));
    for (std::size_t first = 0; first < count; first += perDraw) {
        std::size_t n = std::min(perDraw, count - first);
        pointAttributes(first);
        glCheck(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6),
                               intIndices_ ? unsignedIntType : GL_UNSIGNED_SHORT, nullptr));
    }
}

// Points the attributes at quad `first` of the buffer bound to GL_ARRAY_BUFFER. GL remembers the
// buffer bound at this moment, so the right one must be bound beforehand.
void Gles2Renderer::pointAttributes(std::size_t first)
{
    if (!attributesEnabled_) {
        glCheck(glEnableVertexAttribArray(positionAttribute));
        glCheck(glEnableVertexAttribArray(texCoordAttribute));
        glCheck(glEnableVertexAttribArray(colorAttribute));
        attributesEnabled_ = true;
    }
    // With a buffer bound, GL takes the pointer arguments as byte offsets into it, hence the casts
    // from integers.
    auto base = static_cast<std::uintptr_t>(first * sizeof(Quad));
    const GLsizei stride = sizeof(Vertex);
    glCheck(glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, x))));
    glCheck(glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, u))));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glCheck(glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, color))));
}

// Takes the next buffer of this frame's pool, makes it large enough and leaves it bound to
// GL_ARRAY_BUFFER. The reference lasts until the pool grows, and segment_ keeps a pointer to it,
// so no other buffer may be taken while a segment is open.
Gles2Renderer::StreamBuffer& Gles2Renderer::nextStreamBuffer(std::size_t bytes)
{
    std::vector<StreamBuffer>& pool = streamBuffers_[frameSlot_];
    // Beyond the cap (thousands of tiny batches) buffers are reused; still correct, only slower.
    if (nextStreamBuffer_ >= maxStreamBuffers) nextStreamBuffer_ = 0;
    if (nextStreamBuffer_ == pool.size()) {
        StreamBuffer buffer;
        glCheck(glGenBuffers(1, &buffer.name));
        pool.push_back(buffer);
    }
    StreamBuffer& buffer = pool[nextStreamBuffer_++];
    glCheck(glBindBuffer(GL_ARRAY_BUFFER, buffer.name));
    // A buffer that proved too small as a segment carries the larger size it should have next time
    // in `wanted`.
    bytes = std::max(bytes, buffer.wanted);
    if (bytes > buffer.capacity) {
        // Rounded up to a power of two, at least 4096: 5000 bytes make a buffer of 8192. Slightly
        // larger batches later then fit without new storage.
        buffer.capacity = std::max<std::size_t>(4096, std::bit_ceil(bytes));
        glCheck(glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.capacity), nullptr, GL_DYNAMIC_DRAW));
    }
    return buffer;
}

void Gles2Renderer::streamVertices(const Quad* quads, std::size_t count)
{
    std::size_t bytes = count * sizeof(Quad);
    nextStreamBuffer(bytes);
    glCheck(glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads));
}

bool Gles2Renderer::openSegment(std::size_t minQuads)
{
    // Room for a whole ordinary frame from the start: most frames are then one segment.
    constexpr std::size_t leastSegmentBytes = 64 * 1024;
    StreamBuffer& buffer = nextStreamBuffer(std::max(minQuads * sizeof(Quad), leastSegmentBytes));
    // The whole capacity is mapped, which may be more than was asked for, so later batches can
    // share the segment.
    void* room = mapping_.mapForWriting(buffer.capacity);
    if (!room) {
        log("GL: cannot map a vertex buffer; batches are copied from now on");
        mapping_.reset();
        return false;
    }
    if (reinterpret_cast<std::uintptr_t>(room) % alignof(Quad) != 0) {
        log("GL: a mapped vertex buffer is not aligned for vertices; batches are copied from now on");
        // The order matters: reset() drops the entry points that unmap() calls. With them gone,
        // openDeviceBatch returns null from then on, until the GL objects are rebuilt.
        mapping_.unmap(0);
        mapping_.reset();
        return false;
    }
    segment_ = {&buffer, static_cast<Quad*>(room), buffer.capacity / sizeof(Quad), 0};
    return true;
}

// Closes the segment, draws what was recorded in it unless `draw` is false, and then deletes the
// textures that waited for those draws. Without an open segment just the last step has anything to
// do.
void Gles2Renderer::submitSegment(bool draw)
{
    if (segment_.quads) {
        draw = draw && !recorded_.empty();
        // Unmapping works on the bound buffer, and another may have been bound since the segment
        // was opened.
        glCheck(glBindBuffer(GL_ARRAY_BUFFER, segment_.buffer->name));
        // GL does not draw from a buffer while it is mapped this way, so this comes before
        // drawRecorded. With nothing to draw, no bytes are flushed.
        bool kept = mapping_.unmap(draw ? segment_.used * sizeof(Quad) : 0);
        if (draw && !kept) log("GL: a vertex buffer lost its contents while mapped; its batches are not drawn");
        if (draw && kept) drawRecorded();
        segment_ = {};
        recorded_.clear();
    }
    for (GLuint name : doomedTextures_) glDeleteTextures(1, &name);
    doomedTextures_.clear();
}

void Gles2Renderer::drawRecorded()
{
    // The segment's buffer is bound. Without 32-bit indices a draw reaches 16384 quads past
    // where the attributes point, so they are pointed again further on where a batch goes beyond.
    const std::size_t reach = intIndices_ ? segment_.used : shortIndexQuads;
    glCheck(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_));
    prepareIndices(std::min(segment_.used, reach));
    const GLenum indexType = intIndices_ ? unsignedIntType : GL_UNSIGNED_SHORT;
    const std::size_t indexBytes = intIndices_ ? sizeof(GLuint) : sizeof(GLushort);
    std::size_t pointedAt = 0;
    bool pointed = false;
    for (const RecordedDraw& draw : recorded_) {
        // Zero is recorded for the plain colour shader, which samples nothing; the bound texture
        // can stay.
        if (draw.texture) bindTexture(draw.texture);
        useProgram(draw.shader);
        applyBlend(draw.blend);
        for (std::size_t at = draw.first, end = draw.first + draw.count; at < end;) {
            // The attributes move when the rest of the batch, up to one reach, would run past what
            // the indices cover. With a reach of 16384 and two batches of 10000 quads, the second
            // would need 20000, so the attributes are pointed at quad 10000. With 32-bit indices
            // the reach is the whole segment and pointing once is enough.
            if (!pointed || at < pointedAt || at - pointedAt + std::min(end - at, reach) > reach) {
                pointAttributes(at);
                pointedAt = at;
                pointed = true;
            }
            std::size_t n = std::min(end - at, reach - (at - pointedAt));
            // The last argument is a byte offset into the index buffer: a batch 100 quads past the
            // attributes' start begins at 100 * 6 * 2 = 1200 bytes with 16-bit indices.
            glCheck(glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), indexType,
                                   reinterpret_cast<const void*>((at - pointedAt) * 6 * indexBytes)));
            at += n;
        }
    }
}

// Hands out room in mapped memory for at least minQuads quads, with the actual room in `capacity`.
// Null means that no buffer can be mapped; quads from another array are then copied by drawBatch.
// Nothing is reserved: the room counts as used once drawBatch records it.
Quad* Gles2Renderer::openDeviceBatch(std::size_t minQuads, std::size_t& capacity)
{
    if (!ready_ || !mapping_.available()) return nullptr;
    if (segment_.quads && segment_.capacity - segment_.used < minQuads) {
        // The frame outgrew its buffer: the next frame maps a larger one in its place.
        segment_.buffer->wanted = 2 * segment_.buffer->capacity;
        submitSegment();
    }
    if (!segment_.quads && !openSegment(minQuads)) return nullptr;
    capacity = segment_.capacity - segment_.used;
    return segment_.quads + segment_.used;
}

// For a batch that filled its room: what is written so far is recorded and drawn, and the batch
// goes on in a new segment. After 500 quads, room for at least 1000 is asked for. Null has the
// same meaning as in openDeviceBatch.
Quad* Gles2Renderer::continueDeviceBatch(const Texture2D* texture, BlendFunc blend, ShaderKind shader,
                                         const Quad* quads, std::size_t count, std::size_t minQuads,
                                         std::size_t& capacity)
{
    if (count > 0) drawBatch(texture, blend, shader, quads, count);
    if (segment_.quads) {
        // This buffer's part of the frame outgrew it: the next frame maps a larger one in its place.
        segment_.buffer->wanted = 2 * segment_.buffer->capacity;
        submitSegment();
    }
    // Room that doubles keeps the parts of a long batch few.
    return openDeviceBatch(std::max(minQuads, 2 * count), capacity);
}

// The room handed out stays the segment's: the next batch is written there.
void Gles2Renderer::abandonDeviceBatch() {}

void Gles2Renderer::uploadTexture(Texture2D& texture)
{
    uploadTextureRows(texture, SIZE_MAX);
    // A file can be read again after a context loss; generated pixels cannot.
    if (texture.isUploaded() && texture.isFromFile()) texture.pendingPixels() = Image();
}

// Sends up to maxBytes of the texture and can be called again to go on where uploadedRows stands.
// The first call makes the GL texture, and a small enough picture goes up whole with it. Calls
// that cannot upload leave the row count alone, which TextureCache::updatePreloads reads as a
// reason to give up.
void Gles2Renderer::uploadTextureRows(Texture2D& texture, std::size_t maxBytes)
{
    if (!ready_) return;
    if (texture.isUploaded()) return;
    Image& pixels = texture.pendingPixels();
    int w = texture.pixelsWide(), h = texture.pixelsHigh();
    if (texture.deviceHandle() == 0) {
        // Released after an earlier upload (or never kept): read the file again.
        if (pixels.empty() && texture.isFromFile() && !texture.reloadPixels()) {
            // insert() tells whether the id is new, so a texture that fails on every draw is
            // logged once.
            if (failedUploads_.insert(texture.id()).second)
                log("GL: cannot read picture \"%s\" again for upload", texture.path().c_str());
            return;
        }
        if (w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_) {
            if (failedUploads_.insert(texture.id()).second)
                log("GL: texture \"%s\" of %d x %d pixels exceeds the device's limit of %d", texture.path().c_str(), w,
                    h, maxTextureSize_);
            return;
        }
        bool hasPixels = pixels.width() == w && pixels.height() == h;
        // Dividing avoids overflow when maxBytes is SIZE_MAX. With 1048576 bytes and a width of
        // 1024, 256 rows fit: a height of 256 goes up whole, 257 in bands.
        bool whole = maxBytes / 4 / static_cast<std::size_t>(w) >= static_cast<std::size_t>(h);
        const void* data = hasPixels && whole ? pixels.pixels().data() : nullptr;
        GLuint name = 0;
        glCheck(glGenTextures(1, &name));
        glCheck(glBindTexture(GL_TEXTURE_2D, name));
        gles2::setPictureSampling();
        glCheck(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
        // Without data the storage is made now and the rows follow below, some each call.
        glCheck(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data));
        // The texture was bound directly above, past bindTexture, so the record is set by hand.
        currentTexture_ = name;
        texture.setDeviceHandle(name);
        textures_.insert(&texture);
        if (!hasPixels) {
            // A render target starts transparent: cleared where it is, no pixels sent.
            clearNewTarget(texture);
            if (!inFrame_) bindTexture(0);
            return;
        }
        // The storage exists but holds no picture yet; counting from zero makes the part below
        // send the rows from the top of the data.
        if (data == nullptr) texture.setUploadedRows(0);
    } else {
        bindTexture(texture.deviceHandle());
    }
    if (!texture.isUploaded()) {
        int first = texture.uploadedRows();
        std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
        // At least one row goes even when the budget is smaller, so each call makes progress, and
        // never more than are left. At 1000 pixels a row takes 4000 bytes: a budget of 10000 sends
        // 2 rows, one of 1000 still sends 1.
        int rows =
            static_cast<int>(std::clamp<std::size_t>(maxBytes / rowBytes, 1, static_cast<std::size_t>(h - first)));
        glCheck(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
        glCheck(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, w, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                                pixels.pixels().data() + static_cast<std::size_t>(first) * rowBytes));
        texture.setUploadedRows(first + rows);
    }
    // Between frames the context is the host's, so no texture is left bound.
    if (!inFrame_) bindTexture(0);
}

void Gles2Renderer::destroyTexture(Texture2D& texture)
{
    // Read before the handle is cleared, as the name is still needed for the deletion below.
    GLuint name = texture.deviceHandle();
    texture.setDeviceHandle(0);
    if (textures_.erase(&texture) == 0) return;  // not ours: made by a renderer since replaced
    if (auto it = framebuffers_.find(&texture); it != framebuffers_.end()) {
        glDeleteFramebuffers(1, &it->second);
        framebuffers_.erase(it);
    }
    if (currentTexture_ == name) currentTexture_ = 0;
    // A recorded draw may still sample it.
    if (segment_.quads)
        doomedTextures_.push_back(name);
    else
        glDeleteTextures(1, &name);
}

// The texture must have its handle by now; framebufferFor would otherwise upload it and end up
// here again.
void Gles2Renderer::clearNewTarget(Texture2D& texture)
{
    GLint bound = 0;
    // framebufferFor binds the framebuffer it makes, so the present one is noted here and bound
    // again at the end. This can run in the middle of drawing into another target.
    glCheck(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound));
    // A new texture has no framebuffer yet, so this makes one and leaves it bound for the clear.
    GLuint framebuffer = framebufferFor(texture);
    if (framebuffer != 0) {
        // Whatever clips the frame does not clip this.
        GLboolean clipped = glIsEnabled(GL_SCISSOR_TEST);
        if (clipped) glCheck(glDisable(GL_SCISSOR_TEST));
        glCheck(glClearColor(0, 0, 0, 0));
        glCheck(glClear(GL_COLOR_BUFFER_BIT));
        if (clipped) glCheck(glEnable(GL_SCISSOR_TEST));
    } else {
        // No framebuffer to clear it with (it cannot be drawn into either): zeros sent instead.
        std::vector<uint8_t> blank(static_cast<std::size_t>(texture.pixelsWide()) * texture.pixelsHigh() * 4, 0);
        bindTexture(texture.deviceHandle());
        glCheck(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
        glCheck(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.pixelsWide(), texture.pixelsHigh(), GL_RGBA,
                                GL_UNSIGNED_BYTE, blank.data()));
    }
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound)));
}

// Returns the framebuffer that draws into the texture, making it on first use, or 0 when that is
// not possible. One found in the map is returned without being bound, while making one changes the
// binding, so callers bind what they want afterwards.
GLuint Gles2Renderer::framebufferFor(Texture2D& texture)
{
    if (texture.deviceHandle() == 0) uploadTexture(texture);
    if (texture.deviceHandle() == 0) return 0;
    // Looked up after the upload, because uploading a render target without pixels already makes
    // its framebuffer in clearNewTarget.
    if (auto it = framebuffers_.find(&texture); it != framebuffers_.end()) return it->second;
    GLuint framebuffer = 0;
    glCheck(glGenFramebuffers(1, &framebuffer));
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    glCheck(glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.deviceHandle(), 0));
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GL: render target of %d x %d pixels is incomplete (status 0x%04x)", texture.pixelsWide(),
            texture.pixelsHigh(), status);
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    framebuffers_[&texture] = framebuffer;
    return framebuffer;
}

void Gles2Renderer::bindTarget(Texture2D* target, Size points, Size pixels)
{
    if (!ready_) return;
    // Recorded batches belong to the old target and must be drawn before the binding and the
    // viewport change.
    submitSegment();
    if (!target) {
        glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameFramebuffer_)));
        setProjection(points, frameViewport_);
        // Outside a frame no endFrame follows to hand the context back to the host, so it is done
        // here.
        if (!inFrame_) restoreState();
        return;
    }
    // Drawing outside a frame (from a touch handler) starts from the host's framebuffer.
    if (!inFrame_ && renderTargetDepth() == 1) glCheck(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameFramebuffer_));
    GLuint framebuffer = framebufferFor(*target);
    if (framebuffer == 0) {
        // Draws then land nowhere rather than on the frame.
        glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameFramebuffer_)));
        // The empty viewport also makes clearBoundTarget return early, so the frame is not wiped
        // in the target's place.
        setProjection(points, Rect());
        return;
    }
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    setProjection(points, Rect(Vec2(), pixels));
}

void Gles2Renderer::clearBoundTarget(Color4F color)
{
    if (!ready_) return;
    submitSegment();
    // Stored colours are premultiplied.
    glCheck(glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a));
    // glClear pays no heed to the viewport, so an empty one, set when a target has no framebuffer,
    // has to be caught here.
    if (viewport_.size.width <= 0 || viewport_.size.height <= 0) return;
    // Only the frame's part of a larger window is cleared; render targets are cleared whole.
    bool partial = renderTargetDepth() == 0 && !(viewport_ == Rect(Vec2(), drawableSize()));
    if (partial) {
        // The scissor is what confines glClear to the frame's part, leaving the bars around it
        // black.
        glCheck(glEnable(GL_SCISSOR_TEST));
        glCheck(glScissor(static_cast<GLint>(viewport_.origin.x), static_cast<GLint>(viewport_.origin.y),
                          static_cast<GLsizei>(viewport_.size.width), static_cast<GLsizei>(viewport_.size.height)));
    }
    glCheck(glClear(GL_COLOR_BUFFER_BIT));
    if (partial) glCheck(glDisable(GL_SCISSOR_TEST));
}

void Gles2Renderer::applyScissor(const Rect* windowRect)
{
    if (!ready_) return;
    // Batches recorded so far must be drawn under the old scissor.
    submitSegment();
    if (!windowRect) {
        glCheck(glDisable(GL_SCISSOR_TEST));
        return;
    }
    // The rectangle is in points of what is drawn into; the viewport maps those onto pixels.
    Size points = targetPoints();
    if (points.width <= 0 || points.height <= 0) return;
    float sx = viewport_.size.width / points.width, sy = viewport_.size.height / points.height;
    // Rounded outwards to whole pixels. At 2 pixels a point, x = 10.25 and a width of 5.25 cover
    // 20.5 to 31; the origin becomes 20 and the width 11, so no partly covered pixel is lost.
    auto x = static_cast<GLint>(std::floor(viewport_.origin.x + windowRect->minX() * sx));
    auto y = static_cast<GLint>(std::floor(viewport_.origin.y + windowRect->minY() * sy));
    auto w = static_cast<GLsizei>(std::ceil(windowRect->size.width * sx));
    auto h = static_cast<GLsizei>(std::ceil(windowRect->size.height * sy));
    glCheck(glEnable(GL_SCISSOR_TEST));
    // A negative width or height is a GL error that would leave the former scissor in place; zero
    // clips everything instead.
    glCheck(glScissor(x, y, std::max<GLsizei>(0, w), std::max<GLsizei>(0, h)));
}

// Copies what the bound target holds into `out`, top row first. Returns false and leaves `out`
// alone when not ready or when the area is empty.
bool Gles2Renderer::readPixels(Image& out)
{
    if (!ready_) return false;
    // Pending quads go to drawBatch first and may be recorded in the segment, which is then
    // submitted; the other way round they would be absent from the picture.
    flush();
    submitSegment();
    Rect area = renderTargetDepth() == 0 ? frameViewport() : viewport_;
    int w = static_cast<int>(area.size.width), h = static_cast<int>(area.size.height);
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glCheck(glPixelStorei(GL_PACK_ALIGNMENT, 4));
    glCheck(glReadPixels(static_cast<GLint>(area.origin.x), static_cast<GLint>(area.origin.y), w, h, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels.data()));
    // GL gives the bottom row first.
    flipRows(pixels, w, h);
    out.assign(w, h, std::move(pixels));
    return true;
}

// Copies each render target back into its texture's pending pixels while the old context is still
// current. After contextRecreated has cleared the handles, uploadTextureRows finds pixels of the
// right size and sends them rather than starting with an empty target.
void Gles2Renderer::preserveRenderTargets()
{
    if (!ready_ || framebuffers_.empty()) return;
    flush();
    submitSegment();
    GLint bound = 0;
    glCheck(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound));
    for (auto& [texture, framebuffer] : framebuffers_) {
        int w = texture->pixelsWide(), h = texture->pixelsHigh();
        std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
        glCheck(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
        glCheck(glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data()));
        // Kept bottom row first, as the texture holds it, so a new upload is the same picture.
        texture->pendingPixels().assign(w, h, std::move(pixels));
    }
    glCheck(glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound)));
}

}  // namespace engine
