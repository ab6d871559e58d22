#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

// A simple emitter: while playing with emission on, it releases rateOverTime
// particles a second from its object's position along the object's forward
// axis at startSpeed, coloured startColor; each lives startLifetime seconds
// under gravityModifier × gravity. Particles live in a pool of maxParticles
// made at Awake; the renderer draws the pool.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position;   // metres, world
    Vector3 velocity;   // m/s, world
    Color color;        // start colour when emitted
    float age = 0.0f;   // seconds since emission
    float size = 0.0f;  // metres
  };

  bool emissionEnabled = true;  // the emission switch (on/off)
  float rateOverTime = 10.0f;   // particles per second while emitting
  float startSpeed = 5.0f;      // m/s along the object's forward axis
  Color startColor = Color::white();  // colour given to new particles
  float startLifetime = 1.0f;   // seconds a particle lives
  float startSize = 0.3f;       // metres
  float gravityModifier = 0.0f; // share of gravity pulling the particles
  float spread = 0.2f;          // sideways scatter of the start direction, 0..1
  int maxParticles = 100;       // pool size
  bool playOnAwake = true;      // playing from Awake

  void Play();
  void Pause();
  void Stop();  // no more emission, existing particles cleared
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emissionEnabled; }

  const std::vector<Particle>& particles() const { return pool_; }
  int particleCount() const { return static_cast<int>(pool_.size()); }
  int emittedTotal() const { return emitted_; }

  void Awake() override;
  void Update() override;

 private:
  std::vector<Particle> pool_;
  float pendiente_ = 0.0f;  // fraction of a particle owed to emission
  int emitted_ = 0;
  // Scatter of the emission directions: a generator of the emitter's own, so
  // cosmetic particles never move the game's random draws (the AI's, the
  // qualifying times) and a race runs the same with or without them.
  uint32_t azar_ = 0;
  float Azar(float desde, float hasta);
  bool playing_ = false;
};
