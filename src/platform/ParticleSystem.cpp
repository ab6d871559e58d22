#include "platform/ParticleSystem.h"

#include <algorithm>

#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void ParticleSystem::Awake() {
  pool_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  if (playOnAwake) playing_ = true;
}

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Pause() { playing_ = false; }

void ParticleSystem::Stop() {
  playing_ = false;
  pool_.clear();
  pendiente_ = 0.0f;
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const float dt = Time::deltaTime();
  const Vector3 g = Physics::gravity() * gravityModifier;
  size_t vivos = 0;
  for (size_t i = 0; i < pool_.size(); ++i) {
    Particle p = pool_[i];
    p.age += dt;
    if (p.age >= startLifetime) continue;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    pool_[vivos++] = p;
  }
  pool_.resize(vivos);
  if (!emissionEnabled) return;
  pendiente_ += std::max(0.0f, rateOverTime) * dt;
  const Transform* t = transform();
  while (pendiente_ >= 1.0f) {
    pendiente_ -= 1.0f;
    if (static_cast<int>(pool_.size()) >= maxParticles) continue;
    const Vector3 dir = t->TransformDirection(
        Vector3(Random::Range(-spread, spread), Random::Range(-spread, spread), 1.0f).normalized());
    pool_.push_back({t->position(), dir * startSpeed, startColor, 0.0f, startSize});
    ++emitted_;
  }
}
