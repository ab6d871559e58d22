#include "vehicle/MovimientoInercia.h"

#include <algorithm>

#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

float MovimientoInercia::Limitar(float v, float min, float max) { return std::max(std::min(v, max), min); }

float MovimientoInercia::Suavizar(std::deque<float>& cola, int w, float v) {
  if (w < 1) return v;
  cola.push_back(v);
  while (static_cast<int>(cola.size()) > w) cola.pop_front();
  float suma = 0.0f;
  for (float x : cola) suma += x;
  return suma / static_cast<float>(cola.size());
}

void MovimientoInercia::FixedUpdate() {
  if (!Auto || !objeto) return;
  const float v = Auto->velocity().magnitude();
  const float paso = Time::fixedDeltaTime();
  acceleration = paso > 0.0f ? (v - lastVelocity) / paso : 0.0f;
  lastVelocity = v;
  const Vector3 w = Auto->angularVelocity();
  float f = Limitar(acceleration * FuerzaFrontal, FrontalMin, FrontalMax);
  float l = Limitar(FuerzaLateral * w.y * 0.01f, LateralMin, LateralMax);
  float u = Limitar(FuerzaVertical * w.x * 0.01f, VerticalMin, VerticalMax);
  f = Suavizar(samplesSmoothFront, SmootheoFrontal, f);
  l = Suavizar(samplesSmoothLat, SmootheoLateral, l);
  u = Suavizar(samplesSmoothVert, SmootheoVertical, u);
  objeto->localPosition = Vector3(l, u, f);
}
