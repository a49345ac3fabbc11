// The 3D pass of a frame: draws a cabinet mesh lit by the scene's lights, over the 2D picture
// drawn so far, and puts the 2D state back afterwards.
//
// Lighting follows the fixed-function lighting of DirectX, per vertex: emissive + ambient light x
// material ambient (= diffuse) + for each light its diffuse colour x material diffuse x the cosine
// of the angle to the light, weakened by distance (point and spot) and by the cone (spot); no
// specular highlights. The colour is clamped to 1 and multiplied by the subset's texture (white
// without one); alpha comes from the texture and is blended as blend mode 1. Depth test on
// (against the frame's depth buffer, cleared when the pass begins), culling off.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "frontend/renderer/cabinet_mesh.h"
#include "frontend/renderer/cabinet_scene.h"
#include "platform/gl_canvas.h"

namespace tv {

// One subset draw as the pass made it (tests look at the order and the textures).
struct SubsetDraw {
  int subset = 0;
  unsigned texture = 0;  // GL texture name; 0 for none
};

class CabinetPass {
 public:
  CabinetPass() = default;
  ~CabinetPass();
  CabinetPass(const CabinetPass&) = delete;
  CabinetPass& operator=(const CabinetPass&) = delete;

  // Compiles the program; false without a usable context.
  bool Init();
  void Release();

  // Switches to 3D: depth test, no culling, lighting with the lights, view and projection of the
  // scene, blend mode 1 on canvas.
  void Begin(GlCanvas& canvas, const CabinetLights& lights);
  // Draws subset i with world transform world, its material and the given texture (null: none).
  void DrawSubset(const CabinetMesh& mesh, int i, const glm::mat4& world, const Texture* texture);
  // Back to 2D: depth test off and the canvas's program, buffers and blend mode 0 in force.
  // Returns false when GL reported an error during the pass (the text in *error).
  bool End(GlCanvas& canvas, int width, int height, std::string* error = nullptr);

  const std::vector<SubsetDraw>& Draws() const { return draws_; }

  // Switches the three lights off (their colours black in the program) until the next Begin sets
  // them up again: the screen is handed over to another program, and nothing lit is left behind.
  void LightsOff();
  bool LightsOn() const { return lights_on_; }

 private:
  unsigned program_ = 0;
  int loc_mvp_ = -1, loc_world_ = -1, loc_diffuse_ = -1, loc_emissive_ = -1, loc_textured_ = -1;
  std::vector<SubsetDraw> draws_;
  bool lights_on_ = false;
};

}  // namespace tv
