#pragma once

#include <cstdint>

#include "platform/RaycastHit.h"
#include "platform/Vector3.h"

// Queries and settings of the physics world.
class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // The layer rays ignore unless a query's mask names it (trigger volumes live there).
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int DefaultRaycastLayers = AllLayers & ~(1 << IgnoreRaycastLayer);

  // Gravity, m/s² (default 0, −9.81, 0).
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);

  // Whether rays hit trigger colliders unless a query says otherwise (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool value);

  // First collider along the ray from origin within maxDistance metres whose
  // object's layer is in layerMask. direction need not be unit length. With
  // hitTriggers false trigger colliders are passed through; by default the
  // queriesHitTriggers setting decides.
  enum class Triggers { UseGlobal, Ignore, Collide };
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = 1e30f, int layerMask = DefaultRaycastLayers,
                      Triggers triggers = Triggers::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                      int layerMask = DefaultRaycastLayers, Triggers triggers = Triggers::UseGlobal);

  // A number that changes whenever the answer of a ray may have changed
  // (bodies placed or moved by a step, colliders added, removed, switched on
  // or off, resized). Equal numbers: the same ray gets the same answer.
  static uint64_t QueryVersion();

  // Layers 0..31 that never touch (solid contacts, triggers, wheels' ground).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Layers a collider of this layer meets (bit i set: meets layer i).
  static int CollisionMaskOf(int layer);

  // Takes in every collider's current settings and pose again (after a
  // static collider moved or a collider's size changed).
  static void SyncTransforms();
};
