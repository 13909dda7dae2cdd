#pragma once
// GL ES 3.0 access for the renderer and the hosts (never included by game
// code): the GL header, program building and the draw-call counter.

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::gl {

/// Compiles and links a program from `#version 300 es` sources (the version
/// line and `defines` are put in front). 0 with a message on failure.
GLuint BuildProgram(std::string_view name, std::string_view vertexSource,
                    std::string_view fragmentSource, std::string_view defines, std::string* error);

/// The draw calls issued through the helpers below since the counter was reset.
int DrawCalls();
void ResetDrawCalls();
void CountDrawCall();

void DrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset,
                           GLsizei instances);
void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* offset);
void DrawArrays(GLenum mode, GLint first, GLsizei count);

/// "GL_INVALID_OPERATION" etc. for the pending error, or "" when there is none.
std::string TakeError();

}  // namespace engine::gl
