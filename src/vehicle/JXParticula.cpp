/*
 * Drives a particle emitter from a rigid body's speed and lets callers switch its emission and
 * tint it.
 */
#include "vehicle/JXParticula.h"

#include <algorithm>

#include "platform/ParticleSystem.h"
#include "platform/Rigidbody.h"

void JXParticula::Start() { particulas = GetComponent<ParticleSystem>(); }

void JXParticula::FixedUpdate() {
  if (!autoRB || !particulas) return;
  velocidad = autoRB->velocity().magnitude() * 3.6f * 0.125f;
  particulas->startSpeed = velocidad;
  // At 120 km/h velocidad is 15, so the rate is (15 - 5) / 20 x 10 = 5 per second; the clamp holds
  // it at 10 from 200 km/h up.
  particulas->rateOverTime = velocidad < 5.0f ? 0.0f : std::clamp((velocidad - 5.0f) / 20.0f, 0.0f, 1.0f) * 10.0f;
}

void JXParticula::DarlePlay() {
  if (particulas && !particulas->emissionEnabled) particulas->emissionEnabled = true;
}

void JXParticula::Pausarla() {
  if (particulas && particulas->emissionEnabled) particulas->emissionEnabled = false;
}

Color JXParticula::obtenerColor() const { return particulas ? particulas->startColor : Color(); }

void JXParticula::PonerColor(const Color& color) {
  if (particulas) particulas->startColor = Color(color.r, color.g, color.b, 0.1f);
}
