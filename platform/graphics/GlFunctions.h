#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace iplug {

// Looks up a GL function of the current context by name (eglGetProcAddress,
// glXGetProcAddressARB).
using GlProcLoader = void* (*)(const char* name);

// OpenGL 1.1 functions, typed by their declarations in gl.h.
#define TAVREL_GL1_FUNCTIONS(X) \
  X(glGetError) \
  X(glGetString) \
  X(glGetIntegerv) \
  X(glViewport) \
  X(glClearColor) \
  X(glClear) \
  X(glEnable) \
  X(glDisable) \
  X(glBlendFunc) \
  X(glFinish) \
  X(glPixelStorei) \
  X(glReadPixels) \
  X(glGenTextures) \
  X(glDeleteTextures) \
  X(glBindTexture) \
  X(glTexImage2D) \
  X(glTexParameteri) \
  X(glDrawArrays)

// Later functions, typed by glext.h's pointer types.
#define TAVREL_GL2_FUNCTIONS(X) \
  X(glActiveTexture, PFNGLACTIVETEXTUREPROC) \
  X(glCreateShader, PFNGLCREATESHADERPROC) \
  X(glShaderSource, PFNGLSHADERSOURCEPROC) \
  X(glCompileShader, PFNGLCOMPILESHADERPROC) \
  X(glGetShaderiv, PFNGLGETSHADERIVPROC) \
  X(glDeleteShader, PFNGLDELETESHADERPROC) \
  X(glCreateProgram, PFNGLCREATEPROGRAMPROC) \
  X(glAttachShader, PFNGLATTACHSHADERPROC) \
  X(glBindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC) \
  X(glLinkProgram, PFNGLLINKPROGRAMPROC) \
  X(glGetProgramiv, PFNGLGETPROGRAMIVPROC) \
  X(glUseProgram, PFNGLUSEPROGRAMPROC) \
  X(glDeleteProgram, PFNGLDELETEPROGRAMPROC) \
  X(glGetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC) \
  X(glUniform1i, PFNGLUNIFORM1IPROC) \
  X(glUniform1f, PFNGLUNIFORM1FPROC) \
  X(glUniform2f, PFNGLUNIFORM2FPROC) \
  X(glUniform3f, PFNGLUNIFORM3FPROC) \
  X(glUniform4f, PFNGLUNIFORM4FPROC) \
  X(glVertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC) \
  X(glEnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
  X(glDisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC)

// The OpenGL 2 functions the renderer uses, taken from the context's loader,
// so that nothing links against a particular GL library.
struct GlFunctions
{
#define TAVREL_GL1_DECLARE(name) decltype(&::name) name = nullptr;
#define TAVREL_GL2_DECLARE(name, type) type name = nullptr;
  TAVREL_GL1_FUNCTIONS(TAVREL_GL1_DECLARE)
  TAVREL_GL2_FUNCTIONS(TAVREL_GL2_DECLARE)
#undef TAVREL_GL1_DECLARE
#undef TAVREL_GL2_DECLARE

  // False when any function is missing.
  bool Load(GlProcLoader loader);
};

} // namespace iplug
