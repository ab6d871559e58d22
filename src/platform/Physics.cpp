/*
 * Holds the global physics settings and hands ray queries, versions and syncs to the one
 * PhysicsWorld. The layer table is filled on first use, so every function that touches it calls
 * EnsureMasks first.
 */
#include "platform/Physics.h"

#include <cstdint>

#include "platform/PhysicsWorld.h"

namespace {
Vector3 g_gravity{0.0f, -9.81f, 0.0f};
bool g_hitTriggers = true;
uint32_t g_masks[32];  // bit j of g_masks[i]: layer i meets layer j
bool g_masksReady = false;

void EnsureMasks() {
  if (g_masksReady) return;
  // By default every layer meets every layer, itself included.
  for (auto& m : g_masks) m = 0xFFFFFFFFu;
  g_masksReady = true;
}
}  // namespace

Vector3 Physics::gravity() { return g_gravity; }
void Physics::SetGravity(const Vector3& g) { g_gravity = g; }
bool Physics::queriesHitTriggers() { return g_hitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { g_hitTriggers = value; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, Triggers triggers) {
  // Only UseGlobal consults the setting; an explicit Ignore or Collide overrides it.
  bool withTriggers = triggers == Triggers::UseGlobal ? g_hitTriggers : triggers == Triggers::Collide;
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, withTriggers, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      Triggers triggers) {
  bool withTriggers = triggers == Triggers::UseGlobal ? g_hitTriggers : triggers == Triggers::Collide;
  // The null hit asks only whether something was struck.
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, withTriggers, nullptr);
}

uint64_t Physics::QueryVersion() { return PhysicsWorld::Get().QueryVersion(); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  EnsureMasks();
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  // Both rows change so the table stays symmetric: ignoring 2 and 5 clears bit 5 of row 2 and bit
  // 2 of row 5.
  if (ignore) {
    g_masks[a] &= ~(1u << b);
    g_masks[b] &= ~(1u << a);
  } else {
    g_masks[a] |= 1u << b;
    g_masks[b] |= 1u << a;
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  EnsureMasks();
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (g_masks[a] & (1u << b)) == 0;
}

int Physics::CollisionMaskOf(int layer) {
  EnsureMasks();
  // A layer out of range meets everything, in line with GetIgnoreLayerCollision answering false
  // for it.
  if (layer < 0 || layer > 31) return AllLayers;
  return static_cast<int>(g_masks[layer]);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }

// Back to the defaults: used when the engine is reset between tests.
void PhysicsResetSettings() {
  g_gravity = {0.0f, -9.81f, 0.0f};
  g_hitTriggers = true;
  // Without clearing the flag, EnsureMasks would return at once and keep the old ignored pairs.
  g_masksReady = false;
  EnsureMasks();
}
