// The OpenGL 3.3 core entry points the graphics backend draws with, loaded from the current
// context through SDL (no link-time GL symbols beyond what SDL gives).
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

namespace plat::detail {

struct GlFunctions {
#define QOV_GL_FUNCTIONS(X)                                                                                            \
    X(decltype(&::glGetString), GetString, glGetString)                                                                \
    X(PFNGLGETSTRINGIPROC, GetStringi, glGetStringi)                                                                   \
    X(decltype(&::glGetIntegerv), GetIntegerv, glGetIntegerv)                                                          \
    X(decltype(&::glGetError), GetError, glGetError)                                                                   \
    X(decltype(&::glEnable), Enable, glEnable)                                                                         \
    X(decltype(&::glDisable), Disable, glDisable)                                                                      \
    X(decltype(&::glViewport), Viewport, glViewport)                                                                   \
    X(decltype(&::glScissor), Scissor, glScissor)                                                                      \
    X(decltype(&::glClearColor), ClearColor, glClearColor)                                                             \
    X(decltype(&::glClear), Clear, glClear)                                                                            \
    X(decltype(&::glColorMask), ColorMask, glColorMask)                                                                \
    X(decltype(&::glBlendFunc), BlendFunc, glBlendFunc)                                                                \
    X(decltype(&::glCullFace), CullFace, glCullFace)                                                                   \
    X(decltype(&::glFrontFace), FrontFace, glFrontFace)                                                                \
    X(decltype(&::glPixelStorei), PixelStorei, glPixelStorei)                                                          \
    X(decltype(&::glFinish), Finish, glFinish)                                                                         \
    X(decltype(&::glReadPixels), ReadPixels, glReadPixels)                                                             \
    X(decltype(&::glReadBuffer), ReadBuffer, glReadBuffer)                                                             \
    X(decltype(&::glDrawArrays), DrawArrays, glDrawArrays)                                                             \
    X(decltype(&::glDrawElements), DrawElements, glDrawElements)                                                       \
    X(PFNGLPRIMITIVERESTARTINDEXPROC, PrimitiveRestartIndex, glPrimitiveRestartIndex)                                  \
    X(PFNGLPROVOKINGVERTEXPROC, ProvokingVertex, glProvokingVertex)                                                    \
    X(PFNGLTEXBUFFERPROC, TexBuffer, glTexBuffer)                                                                      \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, VertexAttribIPointer, glVertexAttribIPointer)                                     \
    X(decltype(&::glGenTextures), GenTextures, glGenTextures)                                                          \
    X(decltype(&::glDeleteTextures), DeleteTextures, glDeleteTextures)                                                 \
    X(decltype(&::glBindTexture), BindTexture, glBindTexture)                                                          \
    X(decltype(&::glTexImage2D), TexImage2D, glTexImage2D)                                                             \
    X(decltype(&::glTexSubImage2D), TexSubImage2D, glTexSubImage2D)                                                    \
    X(decltype(&::glGetTexImage), GetTexImage, glGetTexImage)                                                          \
    X(decltype(&::glTexParameteri), TexParameteri, glTexParameteri)                                                    \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                                          \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                                          \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                                   \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                                   \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                                          \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                                    \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                                           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)                            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                                        \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                                          \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                                \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                                          \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                                           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                                \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                                      \
    X(PFNGLUNIFORM3IVPROC, Uniform3iv, glUniform3iv)                                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                                      \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                                                      \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                                    \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                                           \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                                    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)                                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)                                                    \
    X(PFNGLGENSAMPLERSPROC, GenSamplers, glGenSamplers)                                                                \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers, glDeleteSamplers)                                                       \
    X(PFNGLBINDSAMPLERPROC, BindSampler, glBindSampler)                                                                \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri, glSamplerParameteri)

#define QOV_GL_MEMBER(type, member, name) type member = nullptr;
    QOV_GL_FUNCTIONS(QOV_GL_MEMBER)
#undef QOV_GL_MEMBER

    // Loads every entry point from the current context; false when one is missing.
    bool load() {
        bool ok = true;
#define QOV_GL_LOAD(type, member, name)                                                                                \
    member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                                     \
    ok = ok && member != nullptr;
        QOV_GL_FUNCTIONS(QOV_GL_LOAD)
#undef QOV_GL_LOAD
        return ok;
    }
};

} // namespace plat::detail
