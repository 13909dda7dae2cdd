/*
 * Builds shader programs and wraps the GL draw calls so that they can be counted. BuildProgram
 * compiles both stages through Compile, links them, and hands back a program the caller owns, or 0
 * after deleting what it made. The draw helpers share one counter, which grows until
 * ResetDrawCalls sets it to zero.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/gl_internal.h"

namespace engine::gl {
namespace {

int drawCalls = 0;

/// The info log of a shader or program.
template <class GetInteger, class GetLog>
std::string InfoLog(GLuint object, GetInteger getInteger, GetLog getLog) {
    // The length GL reports includes the terminating null and is 0 when there is no log; at least
    // one zeroed char is kept so that the result is then an empty string.
    GLint length = 0;
    getInteger(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, std::string_view name, std::string_view source,
               std::string_view defines, std::string* error) {
    // The version line has to come first in a GLSL ES 3.00 shader, so neither the defines nor the
    // source may bring their own. The defines need a closing newline, or their last line would run
    // into the source. Joining also gives the null-terminated text that glShaderSource expects
    // when no lengths are passed.
    const std::string full = "#version 300 es\n" + std::string(defines) + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) {
        *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    }
    // Deleted only after its log has been read.
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// The error text is optional and written only on failure; success leaves its old content in place.
GLuint BuildProgram(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource, std::string_view defines, std::string* error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, name, vertexSource, defines, error);
    if (!vertex) return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, name, fragmentSource, defines, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    if (error)
        *error = std::string(name) +
                 " program: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}

int DrawCalls() {
    return drawCalls;
}
void ResetDrawCalls() {
    drawCalls = 0;
}
void CountDrawCall() {
    ++drawCalls;
}

void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset,
                           GLsizei instances) {
    // Empty draws are neither sent to GL nor counted.
    if (count <= 0 || instances <= 0) return;
    glDrawElementsInstanced(mode, count, type, offset, instances);
    ++drawCalls;
}

void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    if (count <= 0) return;
    glDrawElements(mode, count, type, offset);
    ++drawCalls;
}

void DrawArrays(GLenum mode, GLint first, GLsizei count) {
    if (count <= 0) return;
    glDrawArrays(mode, first, count);
    ++drawCalls;
}

// Each call takes one pending error and clears it. GL may hold several, so draining them means
// calling until the result is empty.
std::string TakeError() {
    switch (glGetError()) {
        case GL_NO_ERROR:
            return "";
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default:
            return "GL error";
    }
}

}  // namespace engine::gl
