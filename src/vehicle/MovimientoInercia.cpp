/*
 * Turns the car's speed change and rotation rates into an offset for a pivot node at each physics
 * step. FixedUpdate derives three values, clamps each, then averages it through its own ring
 * before overwriting the node's local position. The speed it stores feeds the next step's
 * difference.
 */
#include "vehicle/MovimientoInercia.h"

#include <algorithm>

#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

// With crossed bounds the minimum wins: v 5 with min 2 and max 1 gives 2.
float MovimientoInercia::Limitar(float v, float min, float max) { return std::max(std::min(v, max), min); }

void MovimientoInercia::Cola::Agregar(float v, size_t ventana) {
  // A changed window discards the history. ventana must be at least 1 for the modulo below, which
  // Suavizar ensures.
  if (valores.size() != ventana) {
    valores.assign(ventana, 0.0f);
    inicio = cantidad = 0;
  }
  if (cantidad < ventana) {
    valores[(inicio + cantidad) % ventana] = v;
    ++cantidad;
  } else {
    valores[inicio] = v;  // the oldest leaves
    inicio = (inicio + 1) % ventana;
  }
}

float MovimientoInercia::Cola::Promedio() const {
  float suma = 0.0f;
  for (size_t i = 0; i < cantidad; ++i) suma += valores[(inicio + i) % valores.size()];
  // Dividing by the values held keeps early means undiluted: 2 and 4 in a window of 4 give 3, not
  // 1.5.
  return cantidad ? suma / static_cast<float>(cantidad) : 0.0f;
}

float MovimientoInercia::Suavizar(Cola& cola, int w, float v) {
  if (w < 1) return v;
  cola.Agregar(v, static_cast<size_t>(w));
  return cola.Promedio();
}

void MovimientoInercia::Start() {
  // The windows' storage, made once.
  samplesSmoothFront.valores.assign(static_cast<size_t>(std::max(0, SmootheoFrontal)), 0.0f);
  samplesSmoothLat.valores.assign(static_cast<size_t>(std::max(0, SmootheoLateral)), 0.0f);
  samplesSmoothVert.valores.assign(static_cast<size_t>(std::max(0, SmootheoVertical)), 0.0f);
}

void MovimientoInercia::FixedUpdate() {
  if (!Auto || !objeto) return;
  const float v = Auto->velocity().magnitude();
  const float paso = Time::fixedDeltaTime();
  // Speed is a magnitude, so gaining speed in reverse also counts as positive.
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
