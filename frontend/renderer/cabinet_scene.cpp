#include "frontend/renderer/cabinet_scene.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace tv {

namespace {
constexpr float kDegreesToRadians = 0.017453293f;
}

glm::mat4 CabinetView() {
  return glm::lookAtLH(glm::vec3(0, 0, 1), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
}

glm::mat4 CabinetProjection() {
  // The left-handed perspective of DirectX, with OpenGL's depth range of -1..1.
  return glm::perspectiveLH_NO(0.7853982f, 0.75f, 1.0f, 500.0f);
}

glm::mat4 CabinetWorld(float angleDegrees) {
  // Turn first, then move: translation x rotation applied to column vectors. The rotation
  // matrix about y is the same one in either handedness (x' = x cos + z sin).
  const glm::mat4 move = glm::translate(glm::mat4(1), glm::vec3(0, -50, -250));
  return glm::rotate(move, angleDegrees * kDegreesToRadians, glm::vec3(0, 1, 0));
}

float TurnCabinet(float angle, int16_t step) {
  angle += static_cast<float>(step);
  if (step > 0 && angle >= 360) angle = 0;
  if (step < 0 && angle <= 0) angle = 360;
  return angle;
}

CabinetLights MakeCabinetLights() {
  CabinetLights l;
  l.light[0].kind = SceneLight::kDirectional;
  l.light[0].direction = {0, -1, 0};

  l.light[1].kind = SceneLight::kPoint;
  l.light[1].position = {5, 0, 75};
  l.light[1].range = 1000;
  l.light[1].attenuation1 = 0.005f;

  l.light[2].kind = SceneLight::kSpot;
  l.light[2].position = {0, 0, 100};
  l.light[2].direction = {0, 0, -1};
  l.light[2].range = 500;
  l.light[2].innerCone = 0.2617994f;
  l.light[2].outerCone = 0.43633232f;
  l.light[2].attenuation1 = 0.001f;
  return l;
}

}  // namespace tv
