// A GL drawing program from the source of its vertex and fragment shaders. Needs a current GL
// context. A shader that does not compile or a program that does not link is logged under `what`
// and gives 0; nothing is left allocated then. The caller owns a non-zero program
// (glDeleteProgram).
#pragma once

#include <string_view>

namespace tv {

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string_view what);

}  // namespace tv
