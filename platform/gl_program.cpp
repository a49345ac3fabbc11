#include "platform/gl_program.h"

#include <epoxy/gl.h>

#include <string>

#include "shared/log.h"

namespace tv {

namespace {
GLuint Compile(GLenum type, const char* src, std::string_view what) {
  GLuint sh = glCreateShader(type);
  glShaderSource(sh, 1, &src, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(sh, sizeof log, nullptr, log);
    Log(std::string(what) + " shader: " + log);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}
}  // namespace

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string_view what) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log(std::string(what) + ": the drawing program does not link");
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace tv
