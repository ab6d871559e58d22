#pragma once

// The physics world's internals, shared by the platform's physics sources only.
// Game code never includes this header: it is where Bullet's types live.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Quaternion.h"
#include "platform/Rigidbody.h"
#include "platform/Vector3.h"

class BoxCollider;
class MeshCollider;
class WheelCollider;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// An oriented box in world space, for trigger overlaps and rays.
struct PhysicsBox {
  Vector3 center;     // metres
  Quaternion rotation;
  Vector3 half;       // half extents, metres
  Vector3 axis[3];    // rotation's x, y, z axes

  void SetAxes() {
    axis[0] = rotation * Vector3::right();
    axis[1] = rotation * Vector3::up();
    axis[2] = rotation * Vector3::forward();
  }
  // World-space bounds.
  void Bounds(Vector3& lo, Vector3& hi) const;
  float minThickness() const;
};

// The triangles of a static mesh in world space, bucketed by a grid over x
// and z: a wheel's short ray meets only the few triangles under it.
struct TriangleGrid {
  struct Tri {
    Vector3 v0, e1, e2;
  };
  std::vector<Tri> tris;
  std::vector<uint32_t> cellStart;  // cell c holds items[cellStart[c] .. cellStart[c + 1])
  std::vector<uint32_t> items;      // triangle indices
  float minX = 0, minZ = 0, cell = 1, invCell = 1;
  int nx = 0, nz = 0;

  void Build(const std::vector<btVector3>& verts, const std::vector<int>& indices);
  // Buckets the triangles already in tris into square cells of the given side, metres.
  void Bucket(float cellSize);
  // Nearest crossing of the segment from + t·(to − from), t in 0..maxT; two-sided.
  bool Segment(const Vector3& from, const Vector3& delta, float& t, Vector3& normal) const;
};

struct PhysicsBodyState;

struct PhysicsColliderState {
  Collider* collider = nullptr;
  BoxCollider* box = nullptr;    // set for box colliders
  MeshCollider* mesh = nullptr;  // set for mesh colliders
  Rigidbody* body = nullptr;     // the body it moves with, or null
  PhysicsBodyState* bodyState = nullptr;
  bool inWorld = false;          // active and taken in
  bool solid = false;            // in the Bullet world (static object or compound child)
  bool volume = false;           // a box that takes part in trigger overlaps
  int childIndex = -1;           // index in the body's compound
  int movingIndex = -1;          // index in the world's moving box list
  // Static solid.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  std::vector<btVector3> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btTriangleInfoMap> edgeInfo;
  TriangleGrid grid;  // static meshes: for the wheels' rays
  btVector3 meshLo, meshHi;  // static meshes: bounds as the collision library takes them (world)
  // Settings the shape was built from, watched on moving boxes.
  Vector3 builtSize, builtCenter, builtLocalPosition, builtLocalScale;
  Quaternion builtLocalRotation;
  bool builtTrigger = false;
  // Box pose: relative to the body's object for moving boxes, world for static.
  Vector3 localCenter;
  Quaternion localRotation;
  Vector3 half;
  PhysicsBox previous;  // pose at the end of the previous step
  PhysicsBox current;   // pose now
  btDbvtNode* leaf = nullptr;  // static boxes: node in the world's box tree
  Vector3 boundsLo, boundsHi;  // world bounds: of the box (static) or of its sweep over the last step (moving)
  float travel = 0.0f;         // moving boxes: metres its corners moved over the last step
  Vector3 thinAxis;            // static boxes: the axis of the box's thinnest side (world)
  float thinHalf = 0.0f;       // static boxes: half of that side, metres
  // Moving boxes: the bounds of the current pose, kept for the next step's
  // sweep (whose start pose this one is, unless the body is teleported).
  Vector3 currentLo, currentHi;
  bool currentBoundsKnown = false;  // false until the sweep computed them (the box was just built)
  // Moving boxes: the static boxes whose bounds meet a padded box around the
  // mover, reused while the mover stays inside that box and no static box
  // came or went. A solid mover keeps only the trigger ones (it meets no
  // other). What the first tests read is kept apart, in groups of four
  // entries (nearbyGroup floats each): the four entries' low x, then their
  // high x, low z, high z, low y, high y, thinnest axis x, y, z, centre along
  // that axis and half thickness, so those tests read little memory and work
  // on four entries at once.
  static constexpr int nearbyGroup = 44;
  std::vector<PhysicsColliderState*> nearby;  // the static boxes, in the tree's order
  std::vector<float> nearbyGroups;            // nearbyGroup floats per four entries; the last group padded
  std::vector<PhysicsColliderState*> found;  // scratch for the tree walk
  Vector3 nearbyLo, nearbyHi;
  bool nearbyForTrigger = false;             // the mover was a trigger when the list was made
  uint64_t nearbyVersion = 0;
};

struct PhysicsBodyState {
  Rigidbody* rb = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<PhysicsColliderState*> children;  // compound children, in order
  std::vector<PhysicsColliderState*> boxes;     // every box moving with the body
  std::vector<WheelCollider*> wheels;           // registration order
  Vector3 com;                   // centre of mass, object frame
  Vector3 objectPosition;        // object's world pose at the start of the step
  Quaternion objectRotation;
  Vector3 previousPosition;      // object's world pose at the start of the last step (after any teleport)
  Quaternion previousRotation;
  btVector3 untyredForce, untyredTorque;  // what acts on the body this step before any tyre force, N and N·m
  Vector3 writtenPosition;       // transform local pose last written by the world
  Quaternion writtenRotation;
  bool inWorld = false;
  bool dirty = true;             // compound or mass to rebuild
  bool teleported = true;        // no trigger sweep across the next step
  bool wheelsResync = false;     // teleported by game code: the wheels take the new velocity at the next step
  int groundIndex = -1;          // its entry in the wheels' ground body list this step, or -1
  Vector3 inertia;               // inertia applied, kg·m², along the object's axes
  // What the wheels' sprung-mass split was computed from.
  float sprungForMass = -1.0f;
  Vector3 sprungForCom;
  float appliedMass = -1.0f;
  // The drags and step the Bullet damping was set for.
  float dampedDrag = -1.0f, dampedAngularDrag = -1.0f, dampedStep = -1.0f;
  bool appliedKinematic = false;
  // The object's pose as the step left it (set after the step, for the trigger sweep that follows).
  Vector3 endPosition;
  Quaternion endRotation;
  bool endPoseTaken = false;
  // The static meshes with a triangle near one of its boxes this step (see
  // MeshContactFilter), and each box's bounds as the collision library takes them.
  uint64_t nearStep = 0;                         // the step these were taken for; 0: never
  std::vector<const PhysicsColliderState*> nearMeshes;
  std::vector<btVector3> childLo, childHi;
};

// userIndex of the Bullet objects: what their user pointer is.
constexpr int kStaticCollider = 1;  // PhysicsColliderState*
constexpr int kBody = 2;            // PhysicsBodyState*

// The layer of the object a Bullet object stands for.
inline int LayerOf(const btCollisionObject* obj) {
  if (obj->getUserIndex() == kStaticCollider)
    return static_cast<PhysicsColliderState*>(obj->getUserPointer())->collider->gameObject->layer;
  if (obj->getUserIndex() == kBody) return static_cast<PhysicsBodyState*>(obj->getUserPointer())->rb->gameObject->layer;
  return 0;
}

// Whether colliders of these two layers meet (solid contacts, triggers, wheels' ground).
inline bool LayersMeet(int a, int b) {
  return (static_cast<uint32_t>(Physics::CollisionMaskOf(a)) >> (b & 31)) & 1u;
}
inline bool InMask(int mask, int layer) { return (static_cast<uint32_t>(mask) >> (layer & 31)) & 1u; }

// The collider a Bullet hit belongs to (a compound child by its index).
inline Collider* ColliderOf(const btCollisionObject* obj, int childIndex) {
  if (obj->getUserIndex() == kStaticCollider) return static_cast<PhysicsColliderState*>(obj->getUserPointer())->collider;
  if (obj->getUserIndex() == kBody) {
    auto* bs = static_cast<PhysicsBodyState*>(obj->getUserPointer());
    if (bs->children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(bs->children.size())) childIndex = 0;
    return bs->children[childIndex]->collider;
  }
  return nullptr;
}

// The world pose of a body's object from its Bullet transform (which sits at
// the centre of mass).
inline void ObjectPose(const PhysicsBodyState* bs, Vector3& pos, Quaternion& rot) {
  const btTransform& tr = bs->body->getWorldTransform();
  rot = FromBt(tr.getRotation());
  pos = FromBt(tr.getOrigin()) - rot * bs->com;
}
