#pragma once

// Ray queries against what the wheels stand on, shared by the platform's
// physics sources only (it sees Bullet's types through PhysicsBackend.h).

#include <vector>

#include "platform/PhysicsBackend.h"

// Closest solid along a ray, filtered by layer mask, skipping one body.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  const btCollisionObject* skip = nullptr;
  bool skipBodies = false;  // statics only: the caller tests the bodies' boxes itself
  int mask = Physics::AllLayers;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};

  ClosestRay(const btVector3& f, const btVector3& t) : from(f), to(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

// Ray against an oriented box from outside: entry distance and face normal.
// A ray that starts inside the box does not hit it, as for solids.
bool RayBox(const Vector3& o, const Vector3& dir, float maxDist, const PhysicsBox& box, float& dist, Vector3& normal);

// What a wheel's ray met.
struct GroundRay {
  Collider* collider = nullptr;
  float fraction = 1.0f;              // of the segment, 0..1
  Vector3 normal;                     // world, not normalised
  const btRigidBody* body = nullptr;  // when the ground is a body
};

// The ground a wheel's short ray can meet: static meshes (through their
// triangle grids), static solid boxes, and the solid bodies of this step.
class PhysicsGround {
 public:
  struct BodyBounds {
    btVector3 lo, hi;
    PhysicsBodyState* bs;
  };
  std::vector<PhysicsColliderState*> staticMeshes;      // in the world
  std::vector<PhysicsColliderState*> staticSolidBoxes;  // in the world
  std::vector<BodyBounds> bodyBounds;                   // solid bodies' bounds for this step's rays
  // For each entry of bodyBounds, the other entries (in list order) whose
  // bounds come within kNearPad of its own: all a ray that stays that close
  // to its own body can meet.
  std::vector<uint32_t> nearStart, nearList;
  static constexpr float kNearPad = 2.0f;  // metres
  // Every static mesh's triangles in one grid, so that a wheel's ray looks
  // into one short cell list instead of one grid per mesh.
  TriangleGrid merged;
  std::vector<uint32_t> mergedOwner;  // each merged triangle's mesh, as an index in staticMeshes
  // Each merged cell's lowest and highest triangle point, metres (an empty
  // cell: +inf and -inf), so a box far above a cell's ground passes it by.
  struct CellHeights {
    float lo, hi;
  };
  std::vector<CellHeights> mergedCellY;  // (side by side: a look-up reads one cache line)
  float meshMargin = 0.0f;            // the largest collision margin of the static meshes, metres (taken with merged)
  uint64_t meshesVersion = 1;         // bumped whenever staticMeshes changes
  uint64_t mergedVersion = 0;         // the version merged was built from

  // Takes the bounds of every solid body in the world, once per step before the wheels.
  void TakeBodies(const std::vector<Rigidbody*>& bodies);
  // The first solid along the segment from + t·delta, t in 0..1, other than self.
  void Cast(const Vector3& from, const Vector3& delta, const btCollisionObject* self, int mask, GroundRay& out) const;
  void Clear();
};
