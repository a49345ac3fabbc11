/*
 * Owns the shader program of the 3D pass and the GL state around it. The calls go in order: Init
 * links once, Begin clears depth and loads the light uniforms, DrawSubset sets matrices, material
 * and texture for each subset, and End reads the error state and hands GL back to the canvas. Each
 * DrawSubset call that passes its checks is recorded in draws_. LightsOff zeros the light colours
 * in the program without disturbing whichever program is current.
 */
#include "frontend/renderer/cabinet_pass.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl_program.h"
#include "shared/log.h"

namespace tv {

namespace {

// The normal goes through the upper 3x3 of world and is renormalised, and a zero-length normal is
// left as it is. Attenuation is 1/(a0 + a1 d + a2 d²), or 1 when that is not positive. For light 1
// (a1 0.005), a vertex 100 away gets weight 2 and one 200 away gets 1. A spot light skips vertices
// at or outside the outer cone and fades them linearly between the outer and inner cones.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 mvp;
uniform mat4 world;
uniform vec4 diffuse;
uniform vec3 emissive;
uniform float ambient;
uniform int lightKind[3];  // 0 directional, 1 point, 2 spot
uniform vec3 lightColour[3];
uniform vec3 lightPos[3];
uniform vec3 lightDir[3];
uniform float lightRange[3];
uniform vec3 lightAtten[3];
uniform float cosInner[3];
uniform float cosOuter[3];
out vec3 v_colour;
out vec2 v_uv;
void main() {
  vec3 p = (world * vec4(pos, 1.0)).xyz;
  vec3 n = mat3(world) * normal;
  float len = length(n);
  n = len > 0.0 ? n / len : n;
  vec3 c = emissive + diffuse.rgb * ambient;
  for (int i = 0; i < 3; ++i) {
    vec3 l;
    float weight = 1.0;
    if (lightKind[i] == 0) {
      l = -normalize(lightDir[i]);
    } else {
      vec3 d = lightPos[i] - p;
      float dist = length(d);
      if (dist > lightRange[i]) continue;
      l = dist > 0.0 ? d / dist : vec3(0.0, 0.0, 1.0);
      float den = lightAtten[i].x + lightAtten[i].y * dist + lightAtten[i].z * dist * dist;
      weight = den > 0.0 ? 1.0 / den : 1.0;
      if (lightKind[i] == 2) {
        float rho = dot(normalize(lightDir[i]), -l);
        if (rho <= cosOuter[i]) continue;
        if (rho < cosInner[i]) weight *= (rho - cosOuter[i]) / (cosInner[i] - cosOuter[i]);
      }
    }
    c += diffuse.rgb * lightColour[i] * max(dot(n, l), 0.0) * weight;
  }
  v_colour = clamp(c, 0.0, 1.0);
  v_uv = uv;
  gl_Position = mvp * vec4(pos, 1.0);
}
)";

// Untextured subsets are multiplied by white, so their alpha is 1.
const char* kFragment = R"(#version 330 core
in vec3 v_colour;
in vec2 v_uv;
uniform sampler2D tex;
uniform int textured;
out vec4 frag;
void main() {
  vec4 t = textured != 0 ? texture(tex, v_uv) : vec4(1.0);
  frag = vec4(t.rgb * v_colour, t.a);
}
)";

// glGetError clears one flag per call; the cap of 16 keeps the loop bounded.
void DrainErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

CabinetPass::~CabinetPass() {
  Release();
}

void CabinetPass::Release() {
  if (program_ && SDL_GL_GetCurrentContext()) glDeleteProgram(program_);
  program_ = 0;
}

// A program that is already linked returns at once, so calling Init every frame costs little.
bool CabinetPass::Init() {
  if (program_) return true;
  if (!SDL_GL_GetCurrentContext()) return false;
  program_ = LinkProgram(kVertex, kFragment, "3D cabinet");
  if (!program_) return false;
  GLint depthBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  // Any error raised by the depth query is cleared here so that a later End does not report it.
  DrainErrors();
  Log("3D cabinet: depth buffer of " + std::to_string(depthBits) + " bits");
  // Only the per-draw uniforms are cached; Begin looks up the light and sampler locations by name
  // on every pass.
  loc_mvp_ = glGetUniformLocation(program_, "mvp");
  loc_world_ = glGetUniformLocation(program_, "world");
  loc_diffuse_ = glGetUniformLocation(program_, "diffuse");
  loc_emissive_ = glGetUniformLocation(program_, "emissive");
  loc_textured_ = glGetUniformLocation(program_, "textured");
  return true;
}

void CabinetPass::Begin(GlCanvas& canvas, const CabinetLights& lights) {
  draws_.clear();
  // Drawing before this pass used no depth test, so stale depth values are cleared to 1; with
  // LEQUAL the nearest surfaces of the model win.
  DrainErrors();  // errors of earlier drawing are not the model's
  canvas.SetBlendMode(kBlendAlpha);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_);
  // Unit 0 matches the glActiveTexture(GL_TEXTURE0) call in DrawSubset.
  glUniform1i(glGetUniformLocation(program_, "tex"), 0);
  glUniform1f(glGetUniformLocation(program_, "ambient"), kCabinetAmbient);
  for (int i = 0; i < 3; ++i) {
    const SceneLight& l = lights.light[i];
    auto at = [&](const char* name) {
      return glGetUniformLocation(program_,
                                  (std::string(name) + "[" + std::to_string(i) + "]").c_str());
    };
    glUniform1i(at("lightKind"), static_cast<int>(l.kind));
    glUniform3fv(at("lightColour"), 1, glm::value_ptr(l.colour));
    glUniform3fv(at("lightPos"), 1, glm::value_ptr(l.position));
    glUniform3fv(at("lightDir"), 1, glm::value_ptr(l.direction));
    glUniform1f(at("lightRange"), l.range);
    glUniform3f(at("lightAtten"), l.attenuation0, l.attenuation1, l.attenuation2);
    // SceneLight holds full cone angles, while the shader compares against half angles: a 15°
    // inner cone (0.2618) gives cos 7.5° ≈ 0.9914, and a 25° outer cone gives cos 12.5° ≈ 0.9763.
    glUniform1f(at("cosInner"), std::cos(l.innerCone / 2));
    glUniform1f(at("cosOuter"), std::cos(l.outerCone / 2));
  }
  lights_on_ = true;
}

void CabinetPass::LightsOff() {
  lights_on_ = false;
  if (!program_ || !SDL_GL_GetCurrentContext()) return;
  // The current program is saved and restored, so switching the lights off does not change which
  // program later drawing uses.
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  glUseProgram(program_);
  for (int i = 0; i < 3; ++i)
    glUniform3f(glGetUniformLocation(program_, ("lightColour[" + std::to_string(i) + "]").c_str()),
                0, 0, 0);
  glUseProgram(static_cast<GLuint>(current));
}

void CabinetPass::DrawSubset(const CabinetMesh& mesh, int i, const glm::mat4& world,
                             const Texture* texture) {
  const auto& subsets = mesh.Subsets();
  // With no program or an index out of range, nothing is drawn and nothing is recorded.
  if (!program_ || i < 0 || i >= static_cast<int>(subsets.size())) return;
  const CabinetSubset& s = subsets[i];
  const glm::mat4 mvp = CabinetProjection() * CabinetView() * world;
  glUniformMatrix4fv(loc_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(loc_world_, 1, GL_FALSE, glm::value_ptr(world));
  const auto& d = s.material.diffuse;
  glUniform4f(loc_diffuse_, d[0], d[1], d[2], d[3]);
  const auto& e = s.material.emissive;
  glUniform3f(loc_emissive_, e[0], e[1], e[2]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture->Id() : 0);
  glUniform1i(loc_textured_, texture ? 1 : 0);
  // The draw is recorded before the count check, so an empty subset still shows in Draws although
  // nothing is drawn.
  draws_.push_back({i, texture ? texture->Id() : 0});
  if (s.count == 0) return;
  mesh.Bind();
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(s.first) * sizeof(uint32_t)));
}

bool CabinetPass::End(GlCanvas& canvas, int width, int height, std::string* error) {
  // Only the first pending error is kept; the rest are drained so they do not leak into the next
  // pass. Begin drained earlier errors, so this one belongs to the pass.
  const GLenum status = glGetError();
  DrainErrors();
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
  // The 2D state is restored before the error is reported, so a failed pass still leaves the
  // canvas usable.
  canvas.Begin(width, height);
  if (status != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(status);
    return false;
  }
  return true;
}

}  // namespace tv
