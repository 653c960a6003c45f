// The same N moving sprites as the bunnymark, by hand: one streamed vertex buffer, one static
// index buffer and one draw call a frame. The yardstick for the engine's overhead.
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchSupport.h"

namespace {

struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

const char* vertexSource = R"(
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

// GLSL ES has no default float precision in fragment shaders, and high precision is optional
// there, hence the fallback.
const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main(int argc, char** argv)
{
    auto window = bench::openWindow("raw_gl");
    // 50,000 quads have 200,000 vertices, far past the 65,536 that 16-bit indices can reach, and
    // core GLES2 draws with no wider ones.
    if (!std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_OES_element_index_uint")) {
        std::fprintf(stderr, "raw_gl: needs GL_OES_element_index_uint for one draw call of 50,000 quads\n");
        return 1;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    // Locations take effect only when bound before the link; the attribute setup below counts on
    // 0, 1 and 2.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    // Scale in xy, offset in zw: x = 0 maps to -1, 640 to 0 and 1280 to 1, so window points with y
    // up become clip coordinates.
    const float transform[4] = {2.0f / bench::windowWidth, 2.0f / bench::windowHeight, -1, -1};
    glUniform4fv(glGetUniformLocation(program, "u_transform"), 1, transform);
    glViewport(0, 0, bench::windowWidth, bench::windowHeight);
    glEnable(GL_BLEND);
    // The source factor is one because the picture's colours are premultiplied by alpha before
    // upload; with straight alpha the disc's soft edge would come out too bright.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
    // Each pointer remembers the buffer bound at this moment, so the vertex buffer must be bound
    // first. Later glBufferData calls replace that buffer's storage but not its name, so this
    // setup serves all cases. A vertex takes 20 bytes.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalized, so that a byte of 255 reaches the shader as 1.0 and white leaves the texture's
    // colour unchanged.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));

    for (const bench::Case& c : bench::casesFromArguments(argc, argv)) {
        engine::Image picture = bench::bunnyPicture(c.pictureSize);
        picture.premultiplyAlpha();
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
        // line the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // GLES2 also requires clamping for sizes that are not powers of two, which "--size" can
        // ask for.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, c.pictureSize, c.pictureSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.pixels().data());

        std::vector<GLuint> indices(static_cast<std::size_t>(c.count) * 6);
        for (GLuint q = 0; q < static_cast<GLuint>(c.count); ++q) {
            // Two triangles share the edge between corners 1 and 2: quad 1 gets 4, 5, 6 and 6, 5,
            // 7. The corner order must match the one the frame callback writes.
            GLuint* i = &indices[q * 6];
            i[0] = q * 4;
            i[1] = q * 4 + 1;
            i[2] = q * 4 + 2;
            i[3] = q * 4 + 2;
            i[4] = q * 4 + 1;
            i[5] = q * 4 + 3;
        }
        // The indices depend only on the count, so one upload serves the whole case and the next
        // case replaces it.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);

        bench::BunnyField field(c.count, c.pictureSize);
        std::vector<Vertex> vertices(static_cast<std::size_t>(c.count) * 4);
        const float s = static_cast<float>(c.pictureSize);
        double ms = bench::medianFrameMilliseconds(*window, [&]() {
            field.step();
            Vertex* v = vertices.data();
            for (const bench::Bunny& b : field.bunnies) {
                // Corners go bottom-left, bottom-right, top-left, top-right. The v coordinate is 1
                // at the bottom, so the first row uploaded lands on the quad's top edge.
                v[0] = {b.x, b.y, 0, 1, 255, 255, 255, 255};
                v[1] = {b.x + s, b.y, 1, 1, 255, 255, 255, 255};
                v[2] = {b.x, b.y + s, 0, 0, 255, 255, 255, 255};
                v[3] = {b.x + s, b.y + s, 1, 0, 255, 255, 255, 255};
                v += 4;
            }
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            // Specifying the whole store anew lets the driver hand out fresh memory instead of
            // waiting for a draw that still reads the last frame's vertices.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                         GL_STREAM_DRAW);
            // With an element buffer bound, the null pointer means offset 0 in it.
            glDrawElements(GL_TRIANGLES, c.count * 6, GL_UNSIGNED_INT, nullptr);
        });
        bench::report("raw_gl", c, ms);
        glDeleteTextures(1, &texture);
    }
    return 0;
}
