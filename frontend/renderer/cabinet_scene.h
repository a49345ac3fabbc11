// The fixed 3D scene of the cabinet preview: camera, projection, where the model stands, how it
// turns, and the three lights. Pure arithmetic, no GL.
//
// The scene is defined in left-handed coordinates (x right, y up, z away from a camera that
// looks along +z), the convention of .x models. The camera stands at (0, 0, 1) and looks back at
// the origin, so the screen's right is the scene's -x. The matrices here map those coordinates
// straight to OpenGL clip space (depth -1..1): no mirroring is involved, a model's right side
// appears where a DirectX program shows it. Angles of the turn are in degrees.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace tv {

// View: from the eye (0, 0, 1) towards (0, 0, 0), up (0, 1, 0).
glm::mat4 CabinetView();
// Projection: vertical field of view 45 degrees, aspect 0.75 (width over height), near plane 1,
// far plane 500; whatever the window's shape, the picture is stretched over the whole window.
glm::mat4 CabinetProjection();
// World transform: turned about the y axis by angleDegrees, then moved to (0, -50, -250).
glm::mat4 CabinetWorld(float angleDegrees);

// One turn step: angle + step; a positive step that reaches 360 or more wraps to 0, a negative
// step that reaches 0 or less wraps to 360; 0 keeps the angle.
float TurnCabinet(float angleDegrees, int16_t step);
inline constexpr float kCabinetStartAngle = 180;

// A light of the scene, as the lighting of a DirectX program defines it (positions and
// directions in scene coordinates, colours 0..1).
struct SceneLight {
  enum Kind : uint8_t { kDirectional, kPoint, kSpot } kind = kDirectional;
  glm::vec3 colour{1, 1, 1};  // diffuse colour
  glm::vec3 position{0, 0, 0};
  glm::vec3 direction{0, 0, 1};
  float range = 0;         // point and spot: nothing beyond this distance
  float attenuation0 = 0;  // constant, linear and squared attenuation terms
  float attenuation1 = 0;
  float attenuation2 = 0;
  float innerCone = 0, outerCone = 0;  // spot: full cone angles in radians
};

// Ambient light of the scene: RGB (150, 150, 150).
inline constexpr float kCabinetAmbient = 150.0f / 255.0f;

// The three lights: 0 white and straight down; 1 a point light at (5, 0, 75), range 1000, linear
// attenuation 0.005; 2 a spot light at (0, 0, 100) towards (0, 0, -1), range 500, cones of 15 and
// 25 degrees, linear attenuation 0.001. Lights 1 and 2 shine white like light 0: placed in front
// of the cabinet, they light the faces that carry the game's marquee and screen, so those show
// at their own brightness while the faces turned away darken.
struct CabinetLights {
  SceneLight light[3];
};
CabinetLights MakeCabinetLights();

}  // namespace tv
