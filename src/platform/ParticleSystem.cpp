/*
 * Ages, moves and emits particles while playing. Update drops expired particles before it emits,
 * so their places can be refilled in the same frame. Pause keeps the pool and the owed fraction
 * for Play to resume; Stop clears both.
 */
#include "platform/ParticleSystem.h"

#include <cstring>

#include <algorithm>

#include "platform/Physics.h"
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
    // vivos never passes i, so packing the survivors forward overwrites no unread particle and
    // keeps their order.
    pool_[vivos++] = p;
  }
  pool_.resize(vivos);
  if (!emissionEnabled) return;
  // At 10 per second, a 0.25 s frame adds 2.5: two particles now, 0.5 carried over.
  pendiente_ += std::max(0.0f, rateOverTime) * dt;
  const Transform* t = transform();
  while (pendiente_ >= 1.0f) {
    pendiente_ -= 1.0f;
    // A full pool still uses up the debt, so no burst follows when room appears.
    if (static_cast<int>(pool_.size()) >= maxParticles) continue;
    const Vector3 dir = t->TransformDirection(
        Vector3(Azar(-spread, spread), Azar(-spread, spread), 1.0f).normalized());
    pool_.push_back({t->position(), dir * startSpeed, startColor, 0.0f, startSize});
    ++emitted_;
  }
}

float ParticleSystem::Azar(float desde, float hasta) {
  if (azar_ == 0) {
    // Seeded from where the emitter first fires, so two emitters differ but a
    // replay of the same race scatters the same way.
    const Vector3 p = transform()->position();
    uint32_t h = 2166136261u;
    for (float f : {p.x, p.y, p.z}) {
      uint32_t b;
      std::memcpy(&b, &f, sizeof b);
      h = (h ^ b) * 16777619u;
    }
    // Zero means unseeded, and the shifts below could never leave it.
    azar_ = h ? h : 1u;
  }
  azar_ ^= azar_ << 13;
  azar_ ^= azar_ >> 17;
  azar_ ^= azar_ << 5;
  return desde + (hasta - desde) * (static_cast<float>(azar_ >> 8) / 16777215.0f);
}
