#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "platform/PhysicsBackend.h"
#include "platform/RaycastHit.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

void PhysicsResetSettings();

namespace {

// userIndex of the Bullet objects: what their user pointer is.
constexpr int kStaticCollider = 1;  // PhysicsColliderState*
constexpr int kBody = 2;            // PhysicsBodyState*

int LayerOf(const btCollisionObject* obj) {
  if (obj->getUserIndex() == kStaticCollider)
    return static_cast<PhysicsColliderState*>(obj->getUserPointer())->collider->gameObject->layer;
  if (obj->getUserIndex() == kBody) return static_cast<PhysicsBodyState*>(obj->getUserPointer())->rb->gameObject->layer;
  return 0;
}

bool LayersMeet(int a, int b) { return (static_cast<uint32_t>(Physics::CollisionMaskOf(a)) >> (b & 31)) & 1u; }
bool InMask(int mask, int layer) { return (static_cast<uint32_t>(mask) >> (layer & 31)) & 1u; }

// The collider a Bullet hit belongs to (a compound child by its index).
Collider* ColliderOf(const btCollisionObject* obj, int childIndex) {
  if (obj->getUserIndex() == kStaticCollider) return static_cast<PhysicsColliderState*>(obj->getUserPointer())->collider;
  if (obj->getUserIndex() == kBody) {
    auto* bs = static_cast<PhysicsBodyState*>(obj->getUserPointer());
    if (bs->children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(bs->children.size())) childIndex = 0;
    return bs->children[childIndex]->collider;
  }
  return nullptr;
}

// Solid contacts between layers that ignore each other are never made.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
    return LayersMeet(LayerOf(oa), LayerOf(ob));
  }
};

// New contact points: smooth the inner edges of triangle meshes and combine
// the two colliders' materials.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int partId0, int index0,
                  const btCollisionObjectWrapper* w1, int partId1, int index1) {
  if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
  else if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
    btAdjustInternalEdgeContacts(cp, w0, w1, partId0, index0);
  Collider* c0 = ColliderOf(w0->getCollisionObject(), w0->m_index);
  Collider* c1 = ColliderOf(w1->getCollisionObject(), w1->m_index);
  if (c0 && c1) {
    const PhysicMaterial& m0 = c0->material();
    const PhysicMaterial& m1 = c1->material();
    cp.m_combinedFriction = PhysicMaterial::CombineValues(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction,
                                                          m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::CombineValues(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
  }
  return true;
}

// Closest solid along a ray, filtered by layer mask, skipping one body.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  btVector3 from, to;
  const btCollisionObject* skip = nullptr;
  int mask = Physics::AllLayers;
  Collider* collider = nullptr;
  btVector3 normal{0, 1, 0};

  ClosestRay(const btVector3& f, const btVector3& t) : from(f), to(t) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == skip) return false;
    // Bodies are filtered per child in addSingleResult.
    if (obj->getUserIndex() == kStaticCollider) return InMask(mask, LayerOf(obj));
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    Collider* c = ColliderOf(r.m_collisionObject, child);
    if (!c || !InMask(mask, c->gameObject->layer)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Separating-axis test of two oriented boxes. The first box's axes are tried
// thinnest first, where a thin gate is most often separated from the mover.
bool BoxesOverlap(const PhysicsBox& a, const PhysicsBox& b) {
  float R[3][3], AbsR[3][3];
  const float eps = 1e-6f;
  const float ea[3] = {a.half.x, a.half.y, a.half.z};
  const float eb[3] = {b.half.x, b.half.y, b.half.z};
  Vector3 d = b.center - a.center;
  float t[3];
  int order[3] = {0, 1, 2};
  if (ea[order[1]] < ea[order[0]]) std::swap(order[0], order[1]);
  if (ea[order[2]] < ea[order[1]]) std::swap(order[1], order[2]);
  if (ea[order[1]] < ea[order[0]]) std::swap(order[0], order[1]);
  for (int k = 0; k < 3; ++k) {
    int i = order[k];
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + eps;
    }
    t[i] = Vector3::Dot(d, a.axis[i]);
    float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
    float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tj) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
      float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
      float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

PhysicsBox Lerp(const PhysicsBox& a, const PhysicsBox& b, float t) {
  PhysicsBox r;
  r.center = a.center + (b.center - a.center) * t;
  r.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  r.half = b.half;
  r.SetAxes();
  return r;
}

// How far a box's corners can travel between two poses, metres.
float Travel(const PhysicsBox& a, const PhysicsBox& b) {
  return (b.center - a.center).magnitude() + Quaternion::Angle(a.rotation, b.rotation) * Mathf::Deg2Rad * b.half.magnitude();
}

// Ray against an oriented box from outside: entry distance and face normal.
bool RayBox(const Vector3& o, const Vector3& dir, float maxDist, const PhysicsBox& box, float& dist, Vector3& normal) {
  float tmin = 0.0f, tmax = maxDist;
  int axisHit = -1;
  float sign = 1.0f;
  Vector3 p = box.center - o;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i) {
    float e = Vector3::Dot(box.axis[i], p);
    float f = Vector3::Dot(box.axis[i], dir);
    if (std::fabs(f) > 1e-9f) {
      float t1 = (e + h[i]) / f, t2 = (e - h[i]) / f;
      // Entering through the face the ray points away from.
      float s = 1.0f;
      if (t1 > t2) {
        std::swap(t1, t2);
        s = -1.0f;
      }
      if (t1 > tmin) {
        tmin = t1;
        axisHit = i;
        sign = s;
      }
      if (t2 < tmax) tmax = t2;
      if (tmin > tmax) return false;
    } else if (-e - h[i] > 0.0f || -e + h[i] < 0.0f) {
      return false;
    }
  }
  if (axisHit < 0) return false;  // origin inside the box: no hit, as for solids
  dist = tmin;
  normal = box.axis[axisHit] * sign;
  return true;
}

}  // namespace

void PhysicsBox::Bounds(Vector3& lo, Vector3& hi) const {
  Vector3 e = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
  lo = center - e;
  hi = center + e;
}

float PhysicsBox::minThickness() const { return 2.0f * std::min(half.x, std::min(half.y, half.z)); }

// Ground speed under which slip is measured against this floor instead (m/s);
// under it a tyre also grips like static friction, up to its curve's peak, so
// a car stops and stays stopped instead of creeping.
constexpr float kSlipFloor = 0.2f;

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  LayerFilter filter;
  btDbvt boxTree;  // static boxes that take part in trigger overlaps

  std::vector<Collider*> colliders;     // registration order
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  std::vector<PhysicsColliderState*> moving;  // boxes moving with a body, registration order
  uint64_t nextOrder = 1;
  bool dirty = true;         // something to take in
  bool attachDirty = true;   // the set of bodies changed: re-attach colliders and wheels
  bool movingDirty = true;

  struct Pair {
    uint64_t ka, kb;  // registration orders, ka < kb
    Collider* a;
    Collider* b;
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
  };
  std::vector<Pair> active;   // overlapping after the last step, sorted
  std::vector<Pair> current;  // found this step
  enum class Event { Enter, Stay, Exit };
  struct Pending {
    Event e;
    Collider* a;
    Collider* b;
  };
  std::vector<Pending> events;
  uint64_t treeVersion = 1;  // bumped whenever a static box comes or goes
  std::vector<PhysicsColliderState*> staticMeshes;      // in the world, for wheel rays
  std::vector<PhysicsColliderState*> staticSolidBoxes;  // in the world, for wheel rays
  struct BodyBounds {
    btVector3 lo, hi;
    PhysicsBodyState* bs;
  };
  std::vector<BodyBounds> bodyBounds;  // solid bodies' bounds for this step's wheel rays

  Impl() { Build(); }
  ~Impl() { DropAll(); }

  void Build() {
    // A box landing on triangles gets its whole face of contacts at once, not
    // one point per step (which tips it over).
    config.setConvexConvexMultipointIterations(3, 3);
    config.setPlaneConvexMultipointIterations(3, 3);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), solver.get(), &config);
    world->setGravity(ToBt(Physics::gravity()));
    world->getPairCache()->setOverlapFilterCallback(&filter);
    world->getSolverInfo().m_splitImpulse = 1;
    // Static objects never move: only moving bodies' bounds are refreshed each step.
    world->setForceUpdateAllAabbs(false);
    gContactAddedCallback = ContactAdded;
    active.reserve(1024);
    current.reserve(1024);
    events.reserve(1024);
  }

  // Forgets every body and collider; the components stay registered-free.
  void DropAll() {
    for (Collider* c : colliders) {
      DestroyState(c);
      c->physicsRegistered_ = false;
    }
    for (Rigidbody* rb : bodies) {
      DestroyBody(rb);
      rb->physicsRegistered_ = false;
    }
    for (WheelCollider* w : wheels) {
      w->physicsRegistered_ = false;
      w->body_ = nullptr;
    }
    colliders.clear();
    bodyBounds.clear();
    staticMeshes.clear();
    staticSolidBoxes.clear();
    bodies.clear();
    wheels.clear();
    moving.clear();
    active.clear();
    current.clear();
    events.clear();
    boxTree.clear();
    ++treeVersion;
    world.reset();
    solver.reset();
    broadphase.reset();
  }

  void Restart() {
    DropAll();
    Build();
    dirty = attachDirty = movingDirty = true;
  }

  // --- bodies -------------------------------------------------------------

  static Rigidbody* FindBody(Component* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
      for (const auto& comp : t->gameObject->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
          if (rb->physicsRegistered_) return rb;
    return nullptr;
  }

  void CreateBody(Rigidbody* rb) {
    auto* bs = new PhysicsBodyState;
    bs->rb = rb;
    bs->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb->mass, 1e-6f), nullptr, bs->compound.get(),
                                                  btVector3(1, 1, 1));
    bs->body = std::make_unique<btRigidBody>(info);
    bs->body->setUserPointer(bs);
    bs->body->setUserIndex(kBody);
    bs->body->setActivationState(DISABLE_DEACTIVATION);
    bs->body->setFlags(bs->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bs->body->setCollisionFlags(bs->body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    bs->body->setLinearVelocity(ToBt(rb->pendingVelocity_));
    bs->body->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
    rb->physicsState_ = bs;
    bs->dirty = true;
  }

  void DestroyBody(Rigidbody* rb) {
    PhysicsBodyState* bs = rb->physicsState_;
    if (!bs) return;
    rb->pendingVelocity_ = FromBt(bs->body->getLinearVelocity());
    rb->pendingAngularVelocity_ = FromBt(bs->body->getAngularVelocity());
    if (bs->inWorld && world) world->removeRigidBody(bs->body.get());
    // Its colliders are taken in again, as static ones or with another body.
    std::vector<PhysicsColliderState*> boxes;
    boxes.swap(bs->boxes);
    for (PhysicsColliderState* s : boxes) {
      s->bodyState = nullptr;
      DestroyState(s->collider);
    }
    dirty = true;
    for (WheelCollider* w : bs->wheels) w->body_ = nullptr;
    rb->physicsState_ = nullptr;
    delete bs;
  }

  // The pose of the body's object from its Bullet transform.
  static void ObjectPose(const PhysicsBodyState* bs, Vector3& pos, Quaternion& rot) {
    const btTransform& tr = bs->body->getWorldTransform();
    rot = FromBt(tr.getRotation());
    pos = FromBt(tr.getOrigin()) - rot * bs->com;
  }

  void PlaceBodyAtTransform(PhysicsBodyState* bs) {
    Transform* t = bs->rb->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    btTransform tr(ToBt(q), ToBt(p + q * bs->com));
    bs->body->setWorldTransform(tr);
    bs->body->setInterpolationWorldTransform(tr);
    bs->writtenPosition = t->localPosition;
    bs->writtenRotation = t->localRotation;
  }

  void RebuildBody(PhysicsBodyState* bs) {
    Rigidbody* rb = bs->rb;
    bool wasInWorld = bs->inWorld;
    if (wasInWorld) world->removeRigidBody(bs->body.get());
    bs->inWorld = false;
    while (bs->compound->getNumChildShapes() > 0) bs->compound->removeChildShapeByIndex(bs->compound->getNumChildShapes() - 1);
    bs->children.clear();
    // Centre of mass: set by game code, else the volume centroid of the solid boxes.
    Vector3 com;
    if (rb->centerOfMassSet_) {
      com = rb->centerOfMass_;
    } else {
      float vol = 0.0f;
      for (PhysicsColliderState* s : bs->boxes)
        if (s->solid && s->inWorld) {
          float v = s->half.x * s->half.y * s->half.z;
          com += s->localCenter * v;
          vol += v;
        }
      if (vol > 0.0f) com = com / vol;
    }
    bs->com = com;
    for (PhysicsColliderState* s : bs->boxes) {
      if (!s->solid || !s->inWorld) continue;
      s->childIndex = static_cast<int>(bs->children.size());
      btTransform local(ToBt(s->localRotation), ToBt(s->localCenter - com));
      bs->compound->addChildShape(local, s->shape.get());
      bs->children.push_back(s);
    }
    bs->compound->recalculateLocalAabb();
    float mass = std::max(rb->mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!bs->children.empty()) bs->compound->calculateLocalInertia(mass, inertia);
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 1e-6f)) inertia[i] = mass / 6.0f;  // a unit cube
    bs->appliedKinematic = rb->isKinematic;
    int flags = bs->body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bs->body->setCollisionFlags(flags);
    bs->body->setMassProps(rb->isKinematic ? 0.0f : mass, rb->isKinematic ? btVector3(0, 0, 0) : inertia);
    bs->body->updateInertiaTensor();
    bs->appliedMass = rb->mass;
    // Continuous collision against tunnelling: a sphere inside the thinnest box.
    float thin = 1e30f;
    for (PhysicsColliderState* s : bs->children) thin = std::min(thin, 2.0f * std::min(s->half.x, std::min(s->half.y, s->half.z)));
    if (rb->continuousCollision && thin < 1e29f) {
      bs->body->setCcdMotionThreshold(0.1f * thin);
      bs->body->setCcdSweptSphereRadius(0.45f * thin);
    } else {
      bs->body->setCcdMotionThreshold(0.0f);
    }
    PlaceBodyAtTransform(bs);
    bs->teleported = true;
    bs->dirty = false;
    bool active = rb->gameObject->activeInHierarchy();
    if (active) {
      world->addRigidBody(bs->body.get());
      bs->body->setGravity(rb->useGravity ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
      bs->inWorld = true;
    }
    movingDirty = true;
  }

  // --- colliders ----------------------------------------------------------

  void DestroyState(Collider* c) {
    PhysicsColliderState* s = c->physicsState_;
    if (!s) return;
    SetInWorld(s, false);
    if (s->bodyState) {
      auto& v = s->bodyState->boxes;
      v.erase(std::remove(v.begin(), v.end(), s), v.end());
      s->bodyState->dirty = true;
      dirty = true;
    }
    c->physicsState_ = nullptr;
    delete s;
    movingDirty = true;
  }

  void BuildState(Collider* c) {
    auto* s = new PhysicsColliderState;
    s->collider = c;
    s->box = dynamic_cast<BoxCollider*>(c);
    s->mesh = dynamic_cast<MeshCollider*>(c);
    s->body = FindBody(c);
    s->bodyState = s->body ? s->body->physicsState_ : nullptr;
    c->physicsState_ = s;
    Transform* t = c->transform();
    s->builtTrigger = c->isTrigger;
    s->builtLocalPosition = t->localPosition;
    s->builtLocalRotation = t->localRotation;
    s->builtLocalScale = t->localScale;
    if (s->box) {
      s->builtSize = s->box->size;
      s->builtCenter = s->box->center;
      Vector3 scale = t->lossyScale();
      s->half = Abs(Vector3::Scale(s->box->size, scale)) * 0.5f;
      Vector3 wc = t->TransformPoint(s->box->center);
      Quaternion wr = t->rotation();
      s->volume = true;
      s->solid = !c->isTrigger;
      if (s->solid) s->shape = std::make_unique<btBoxShape>(ToBt(s->half));
      if (s->bodyState) {
        Transform* bt = s->body->transform();
        Quaternion inv = Quaternion::Inverse(bt->rotation());
        s->localCenter = inv * (wc - bt->position());
        s->localRotation = inv * wr;
        s->nearby.reserve(128);
        s->found.reserve(128);
        s->bodyState->boxes.push_back(s);
        s->bodyState->dirty = true;
      } else {
        s->localCenter = wc;
        s->localRotation = wr;
        if (s->solid) {
          s->object = std::make_unique<btCollisionObject>();
          s->object->setCollisionShape(s->shape.get());
          s->object->setWorldTransform(btTransform(ToBt(wr), ToBt(wc)));
        }
      }
      s->current.center = wc;
      s->current.rotation = wr;
      s->current.half = s->half;
      s->current.SetAxes();
      s->previous = s->current;
    } else if (s->mesh) {
      if (s->body || c->isTrigger) {
        Log::Warning("MeshCollider '" + c->gameObject->name +
                     "': solo sirve como suelo estático; se deja fuera del mundo físico");
      } else {
        BuildMesh(s, t);
      }
    }
    if (s->object) {
      s->object->setUserPointer(s);
      s->object->setUserIndex(kStaticCollider);
      s->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
      s->object->setActivationState(ISLAND_SLEEPING);
    }
    SetInWorld(s, c->enabled && c->gameObject->activeInHierarchy());
  }

  void BuildMesh(PhysicsColliderState* s, Transform* t) {
    const auto& verts = s->mesh->vertices();
    const auto& idx = s->mesh->indices();
    if (idx.empty() || idx.size() % 3 != 0) {
      Log::Warning("MeshCollider '" + s->collider->gameObject->name + "': malla sin triángulos válidos");
      return;
    }
    for (uint32_t i : idx)
      if (i >= verts.size()) {
        Log::Warning("MeshCollider '" + s->collider->gameObject->name + "': índice de vértice fuera de rango");
        return;
      }
    s->meshVertices.reserve(verts.size());
    for (const Vector3& v : verts) s->meshVertices.push_back(ToBt(t->TransformPoint(v)));
    s->meshIndices.assign(idx.begin(), idx.end());
    s->meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(idx.size() / 3), s->meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(s->meshVertices.size()), s->meshVertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
    s->grid.Build(s->meshVertices, s->meshIndices);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(s->meshArray.get(), true, true);
    s->edgeInfo = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), s->edgeInfo.get());
    s->shape = std::move(shape);
    s->solid = true;
    s->object = std::make_unique<btCollisionObject>();
    s->object->setCollisionShape(s->shape.get());
    s->object->setWorldTransform(btTransform::getIdentity());
  }

  void SetInWorld(PhysicsColliderState* s, bool on) {
    if (s->inWorld == on) return;
    s->inWorld = on;
    if (s->bodyState) {
      s->bodyState->dirty = true;
      dirty = true;
    } else {
      if (s->object && world) {
        if (on)
          world->addCollisionObject(s->object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        else
          world->removeCollisionObject(s->object.get());
        auto& list = s->mesh ? staticMeshes : staticSolidBoxes;
        if (on)
          list.push_back(s);
        else
          list.erase(std::remove(list.begin(), list.end(), s), list.end());
      }
      if (s->volume) {
        if (on) {
          s->current.Bounds(s->boundsLo, s->boundsHi);
          int k = s->half.x <= s->half.y && s->half.x <= s->half.z ? 0 : (s->half.y <= s->half.z ? 1 : 2);
          s->thinAxis = s->current.axis[k];
          s->thinHalf = k == 0 ? s->half.x : (k == 1 ? s->half.y : s->half.z);
          s->leaf = boxTree.insert(btDbvtVolume::FromMM(ToBt(s->boundsLo), ToBt(s->boundsHi)), s);
        } else if (s->leaf) {
          boxTree.remove(s->leaf);
          s->leaf = nullptr;
        }
        ++treeVersion;
      }
    }
    if (!on) DropPairs(s->collider);
    movingDirty = true;
  }

  void DropPairs(Collider* c) {
    active.erase(std::remove_if(active.begin(), active.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
                 active.end());
  }

  // --- taking in changes --------------------------------------------------

  void Sync() {
    if (!dirty) return;
    dirty = false;
    for (Rigidbody* rb : bodies)
      if (!rb->physicsState_) {
        CreateBody(rb);
        attachDirty = true;
      }
    if (attachDirty) {
      attachDirty = false;
      for (Collider* c : colliders)
        if (c->physicsState_ && c->physicsState_->body != FindBody(c)) DestroyState(c);
      for (Rigidbody* rb : bodies) rb->physicsState_->wheels.clear();
      for (WheelCollider* w : wheels) {
        w->body_ = FindBody(w);
        if (w->body_) w->body_->physicsState_->wheels.push_back(w);
      }
    }
    bodyBounds.reserve(bodies.size());
    for (Collider* c : colliders)
      if (!c->physicsState_) BuildState(c);
    for (Rigidbody* rb : bodies)
      if (rb->physicsState_->dirty) RebuildBody(rb->physicsState_);
    if (movingDirty) {
      movingDirty = false;
      moving.clear();
      for (Collider* c : colliders) {
        PhysicsColliderState* s = c->physicsState_;
        if (s && s->volume && s->bodyState && s->inWorld && s->bodyState->inWorld) {
          s->movingIndex = static_cast<int>(moving.size());
          moving.push_back(s);
        }
      }
    }
  }

  // Objects switched on or off since the last step.
  void CheckActivity() {
    for (Collider* c : colliders) {
      PhysicsColliderState* s = c->physicsState_;
      bool on = c->enabled && c->gameObject->activeInHierarchy();
      if (s && s->inWorld != on) SetInWorld(s, on);
    }
    // A body's boxes follow changes of size, trigger flag and their own local
    // pose (a rig set-up moving the body collider), taken in again at once.
    for (size_t i = 0; i < moving.size(); ++i) {
      PhysicsColliderState* s = moving[i];
      Collider* c = s->collider;
      Transform* t = c->transform();
      bool changed = c->isTrigger != s->builtTrigger || !(s->box->size == s->builtSize) ||
                     !(s->box->center == s->builtCenter);
      if (c->gameObject != s->body->gameObject)
        changed = changed || !(t->localPosition == s->builtLocalPosition) ||
                  !(t->localRotation == s->builtLocalRotation) || !(t->localScale == s->builtLocalScale);
      if (changed) {
        DropPairs(c);
        DestroyState(c);
        dirty = true;
      }
    }
    for (Rigidbody* rb : bodies) {
      PhysicsBodyState* bs = rb->physicsState_;
      if (bs && bs->inWorld != rb->gameObject->activeInHierarchy()) {
        bs->dirty = true;
        dirty = true;
        if (bs->inWorld) {
          for (PhysicsColliderState* s : bs->boxes) DropPairs(s->collider);
        }
      }
    }
    Sync();
  }

  // --- the step -------------------------------------------------------------

  void PreStep(PhysicsBodyState* bs, float dt) {
    Rigidbody* rb = bs->rb;
    btRigidBody* b = bs->body.get();
    if (rb->mass != bs->appliedMass || rb->isKinematic != bs->appliedKinematic) RebuildBody(bs);
    if (!bs->inWorld) return;
    b->setGravity(rb->useGravity ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
    Transform* t = rb->transform();
    if (rb->isKinematic) {
      Vector3 p = rb->moveTargetSet_ ? rb->movePosition_ : t->position();
      Quaternion q = rb->moveTargetSet_ ? rb->moveRotation_ : t->rotation();
      // Bullet derives the kinematic velocity (which pushes what is in the
      // way) from the interpolation pose to the new one over the step.
      b->setInterpolationWorldTransform(b->getWorldTransform());
      b->setWorldTransform(btTransform(ToBt(q), ToBt(p + q * bs->com)));
      rb->moveTargetSet_ = false;
      if (!(p == t->position())) t->SetPositionAndRotation(p, q);
      return;
    }
    // Game code moved the transform: teleport, velocity kept.
    if (!(t->localPosition == bs->writtenPosition) || !(t->localRotation == bs->writtenRotation)) {
      PlaceBodyAtTransform(bs);
      bs->teleported = true;
    }
    float m = std::max(rb->mass, 1e-6f);
    btVector3 v = b->getLinearVelocity() + ToBt(rb->velocityChange_ + rb->impulse_ / m);
    b->setLinearVelocity(v);
    if (!(rb->angularVelocityChange_ == Vector3::zero()))
      b->setAngularVelocity(b->getAngularVelocity() + ToBt(rb->angularVelocityChange_));
    if (!(rb->impulseTorque_ == Vector3::zero())) b->applyTorqueImpulse(ToBt(rb->impulseTorque_));
    b->applyCentralForce(ToBt(rb->force_));
    b->applyTorque(ToBt(rb->torque_));
    ObjectPose(bs, bs->objectPosition, bs->objectRotation);
    rb->force_ = rb->torque_ = rb->impulse_ = rb->impulseTorque_ = Vector3::zero();
    rb->velocityChange_ = rb->angularVelocityChange_ = Vector3::zero();
    // Drag as a per-step scale: Bullet damps by (1 − d)^dt.
    auto damping = [dt](float drag) {
      float keep = std::max(0.0f, 1.0f - drag * dt);
      return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
    };
    b->setDamping(damping(std::max(0.0f, rb->drag)), damping(std::max(0.0f, rb->angularDrag)));
  }

  void PostStep(PhysicsBodyState* bs) {
    if (!bs->inWorld || bs->rb->isKinematic) return;
    Rigidbody* rb = bs->rb;
    btRigidBody* b = bs->body.get();
    btVector3 w = b->getAngularVelocity();
    float wl = w.length();
    if (wl > rb->maxAngularVelocity && wl > 0.0f) b->setAngularVelocity(w * (rb->maxAngularVelocity / wl));
    Vector3 p;
    Quaternion q;
    ObjectPose(bs, p, q);
    Transform* t = rb->transform();
    t->SetPositionAndRotation(p, q);
    bs->writtenPosition = t->localPosition;
    bs->writtenRotation = t->localRotation;
  }

  struct GroundRay {
    Collider* collider = nullptr;
    float fraction = 1.0f;
    Vector3 normal;
    const btRigidBody* body = nullptr;  // when the ground is a body
  };
  void CastGround(const Vector3& from, const Vector3& delta, const btCollisionObject* self, int mask, GroundRay& out);
  void WheelStep(WheelCollider* w, PhysicsBodyState* bs, float dt);
  void TyreStep(WheelCollider* w, PhysicsBodyState* bs, float dt);
  void Triggers();
  bool SweptOverlap(const PhysicsColliderState* a, const PhysicsColliderState* b) const;
  void Dispatch(Event e, Collider* self, Collider* other);

  void Step(float dt) {
    if (dt <= 0.0f) return;
    Sync();
    CheckActivity();
    for (Rigidbody* rb : bodies) PreStep(rb->physicsState_, dt);
    bodyBounds.clear();
    for (Rigidbody* rb : bodies) {
      PhysicsBodyState* bs = rb->physicsState_;
      if (!bs->inWorld || bs->children.empty() || !bs->body->getBroadphaseHandle()) continue;
      const btBroadphaseProxy* p = bs->body->getBroadphaseHandle();
      bodyBounds.push_back({p->m_aabbMin, p->m_aabbMax, bs});
    }
    for (WheelCollider* w : wheels) {
      if (!w->body_ || !w->body_->physicsState_ || !w->body_->physicsState_->inWorld || w->body_->isKinematic ||
          !w->isActiveAndEnabled()) {
        w->grounded_ = false;
        w->tyreForce_ = Vector3::zero();
        continue;
      }
      WheelStep(w, w->body_->physicsState_, dt);
    }
    // The tyres, once every suspension push is in (see TyreStep).
    for (Rigidbody* rb : bodies) {
      PhysicsBodyState* bs = rb->physicsState_;
      bs->untyredForce = bs->body->getTotalForce();
      bs->untyredTorque = bs->body->getTotalTorque();
      // Each tyre starts from its force of the last step (zero if it was in
      // the air) and, one after another, corrects it for what the others do:
      // carried on from step to step, that settles on the forces that hold
      // the body, as several passes per step would.
      for (WheelCollider* w : bs->wheels)
        if (w->grounded_ && w->body_ == rb)
          bs->body->applyForce(ToBt(w->tyreForce_), ToBt(w->hit_.point) - bs->body->getWorldTransform().getOrigin());
        else
          w->tyreForce_ = Vector3::zero();
      for (WheelCollider* w : bs->wheels)
        if (w->grounded_ && w->body_ == rb) TyreStep(w, bs, dt);
      for (WheelCollider* w : bs->wheels)
        if (w->grounded_ && w->body_ == rb)
          w->spinAngle_ = std::fmod(w->spinAngle_ + w->spin_ * dt * Mathf::Rad2Deg, 360.0f);
    }
    world->stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : bodies) PostStep(rb->physicsState_);
    Triggers();
  }
};

// --- ground rays -----------------------------------------------------------

void TriangleGrid::Build(const std::vector<btVector3>& verts, const std::vector<int>& indices) {
  size_t n = indices.size() / 3;
  tris.resize(n);
  float loX = 1e30f, loZ = 1e30f, hiX = -1e30f, hiZ = -1e30f;
  for (const btVector3& v : verts) {
    loX = std::min(loX, v.x());
    hiX = std::max(hiX, v.x());
    loZ = std::min(loZ, v.z());
    hiZ = std::max(hiZ, v.z());
  }
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = FromBt(verts[indices[3 * i]]), b = FromBt(verts[indices[3 * i + 1]]), c = FromBt(verts[indices[3 * i + 2]]);
    tris[i] = {a, b - a, c - a};
  }
  // About one triangle per cell (each cell meets a handful), within sane bounds.
  float area = std::max((hiX - loX) * (hiZ - loZ), 1.0f);
  cell = std::clamp(std::sqrt(area / static_cast<float>(std::max<size_t>(n, 1))), 0.5f, 64.0f);
  while ((hiX - loX) / cell * (hiZ - loZ) / cell > 4e6f) cell *= 2.0f;
  invCell = 1.0f / cell;
  minX = loX;
  minZ = loZ;
  nx = std::max(1, static_cast<int>(std::ceil((hiX - loX) * invCell)) + 1);
  nz = std::max(1, static_cast<int>(std::ceil((hiZ - loZ) * invCell)) + 1);
  auto range = [this](const Tri& t, int& x0, int& x1, int& z0, int& z1) {
    Vector3 b = t.v0 + t.e1, c = t.v0 + t.e2;
    x0 = std::clamp(static_cast<int>((std::min({t.v0.x, b.x, c.x}) - minX) * invCell), 0, nx - 1);
    x1 = std::clamp(static_cast<int>((std::max({t.v0.x, b.x, c.x}) - minX) * invCell), 0, nx - 1);
    z0 = std::clamp(static_cast<int>((std::min({t.v0.z, b.z, c.z}) - minZ) * invCell), 0, nz - 1);
    z1 = std::clamp(static_cast<int>((std::max({t.v0.z, b.z, c.z}) - minZ) * invCell), 0, nz - 1);
  };
  cellStart.assign(static_cast<size_t>(nx) * nz + 1, 0);
  for (const Tri& t : tris) {
    int x0, x1, z0, z1;
    range(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++cellStart[static_cast<size_t>(z) * nx + x + 1];
  }
  for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  items.resize(cellStart.back());
  std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    int x0, x1, z0, z1;
    range(tris[i], x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) items[fill[static_cast<size_t>(z) * nx + x]++] = static_cast<uint32_t>(i);
  }
}

bool TriangleGrid::Segment(const Vector3& from, const Vector3& delta, float& tBest, Vector3& normal) const {
  if (tris.empty()) return false;
  Vector3 to = from + delta;
  int x0 = static_cast<int>(std::floor((std::min(from.x, to.x) - minX) * invCell));
  int x1 = static_cast<int>(std::floor((std::max(from.x, to.x) - minX) * invCell));
  int z0 = static_cast<int>(std::floor((std::min(from.z, to.z) - minZ) * invCell));
  int z1 = static_cast<int>(std::floor((std::max(from.z, to.z) - minZ) * invCell));
  if (x1 < 0 || z1 < 0 || x0 >= nx || z0 >= nz) return false;
  x0 = std::max(x0, 0);
  z0 = std::max(z0, 0);
  x1 = std::min(x1, nx - 1);
  z1 = std::min(z1, nz - 1);
  bool found = false;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      size_t c = static_cast<size_t>(z) * nx + x;
      for (uint32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) {
        const Tri& tr = tris[items[k]];
        Vector3 p = Vector3::Cross(delta, tr.e2);
        float det = Vector3::Dot(tr.e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 sv = from - tr.v0;
        float u = Vector3::Dot(sv, p) * inv;
        if (u < 0.0f || u > 1.0f) continue;
        Vector3 q = Vector3::Cross(sv, tr.e1);
        float v = Vector3::Dot(delta, q) * inv;
        if (v < 0.0f || u + v > 1.0f) continue;
        float t = Vector3::Dot(tr.e2, q) * inv;
        if (t < 0.0f || t >= tBest) continue;
        tBest = t;
        normal = Vector3::Cross(tr.e1, tr.e2);
        if (Vector3::Dot(normal, delta) > 0.0f) normal = -normal;
        found = true;
      }
    }
  return found;
}

// The first solid along a short segment for a wheel: static meshes through
// their grids, static solid boxes, and other bodies whose bounds it crosses.
void PhysicsWorld::Impl::CastGround(const Vector3& from, const Vector3& delta, const btCollisionObject* self, int mask,
                                    GroundRay& out) {
  out = GroundRay{};
  float best = 1.0f;
  for (PhysicsColliderState* s : staticMeshes) {
    if (!InMask(mask, s->collider->gameObject->layer)) continue;
    Vector3 n;
    if (s->grid.Segment(from, delta, best, n)) {
      out.collider = s->collider;
      out.normal = n;
      out.body = nullptr;
    }
  }
  const float len = delta.magnitude();
  const Vector3 dir = delta / std::max(len, 1e-6f);
  for (PhysicsColliderState* s : staticSolidBoxes) {
    if (!s->box || !InMask(mask, s->collider->gameObject->layer)) continue;
    float d;
    Vector3 n;
    if (RayBox(from, dir, best * len, s->current, d, n)) {
      best = d / len;
      out.collider = s->collider;
      out.normal = n;
      out.body = nullptr;
    }
  }
  const Vector3 to = from + delta;
  const Vector3 lo{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
  const Vector3 hi{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
  for (const BodyBounds& bb : bodyBounds) {
    PhysicsBodyState* bs = bb.bs;
    if (bs->body.get() == self || bb.lo.x() > hi.x || bb.hi.x() < lo.x || bb.lo.z() > hi.z || bb.hi.z() < lo.z ||
        bb.lo.y() > hi.y || bb.hi.y() < lo.y)
      continue;
    btVector3 f = ToBt(from), t = ToBt(to);
    ClosestRay ray(f, t);
    ray.mask = mask;
    ray.m_closestHitFraction = best;
    btTransform tf(btQuaternion::getIdentity(), f), tt(btQuaternion::getIdentity(), t);
    btCollisionWorld::rayTestSingle(tf, tt, bs->body.get(), bs->compound.get(), bs->body->getWorldTransform(), ray);
    if (ray.collider && ray.m_closestHitFraction < best) {
      best = ray.m_closestHitFraction;
      out.collider = ray.collider;
      out.normal = FromBt(ray.normal);
      out.body = bs->body.get();
    }
  }
  out.fraction = best;
}

// --- wheels -----------------------------------------------------------------

// First pass of a wheel: its ray, suspension push and tyre frame. The push is
// applied at once; the tyre's forces wait for every wheel's push (TyreStep).
void PhysicsWorld::Impl::WheelStep(WheelCollider* w, PhysicsBodyState* bs, float dt) {
  Rigidbody* rb = bs->rb;
  btRigidBody* body = bs->body.get();
  // The mount from the body's pose when the wheel hangs straight from the
  // body's (unscaled) object, else from the wheel's own transform.
  Transform* t = w->transform();
  Quaternion rot;
  Vector3 mount;
  if (t->parent() == rb->transform() && t->localScale == Vector3::one() && t->parent()->localScale == Vector3::one()) {
    rot = bs->objectRotation * t->localRotation;
    mount = bs->objectPosition + bs->objectRotation * t->localPosition + rot * w->center;
  } else {
    rot = t->rotation();
    mount = t->TransformPoint(w->center);
  }
  const Vector3 up = rot * Vector3::up();
  const float D = std::max(0.0f, w->suspensionDistance);
  const float r = std::max(0.01f, w->radius);
  const float inertia = std::max(1e-3f, 0.5f * std::max(w->mass, 0.1f) * r * r);
  const float sprung = std::max(rb->mass, 1e-6f) / static_cast<float>(std::max<size_t>(1, bs->wheels.size()));
  w->sprungMass_ = sprung;

  // Drive acts on the spin; the brake is a torque that holds the spin toward 0
  // up to its capacity over the step.
  const float spin0 = (w->spin_ + w->motorTorque / inertia * dt) *
                      std::max(0.0f, 1.0f - std::max(0.0f, w->wheelDampingRate) * dt / inertia);
  const float brakeCap = std::max(0.0f, w->brakeTorque) / inertia * dt;  // rad/s the brake can take away
  auto braked = [brakeCap](float x) { return std::fabs(x) <= brakeCap ? 0.0f : x - std::copysign(brakeCap, x); };
  float spin = braked(spin0);

  const Vector3 delta = up * -(D + r);
  GroundRay ray;
  CastGround(mount, delta, body, Physics::CollisionMaskOf(w->gameObject->layer), ray);
  const bool wasGrounded = w->grounded_;
  if (!ray.collider) {
    w->grounded_ = false;
    w->travel_ = D;
    w->compression_ = 0.0f;
    w->spin_ = spin;
    w->spinAngle_ = std::fmod(w->spinAngle_ + spin * dt * Mathf::Rad2Deg, 360.0f);
    w->hit_ = WheelHit{};
    w->tyreForce_ = Vector3::zero();
    return;
  }
  const float h = ray.fraction * (D + r);
  const Vector3 point = mount + delta * ray.fraction;
  Vector3 normal = ray.normal.normalized();
  if (Vector3::Dot(normal, up) < 0.0f) normal = -normal;

  // Suspension: the sprung weight plus the spring about its rest point, with
  // the damper on the compression speed. Past full compression the spring
  // keeps pushing (a bump stop), never pulling.
  const float compression = D + r - h;  // may exceed D
  const float compressionSpeed = wasGrounded ? (compression - w->compression_) / dt : 0.0f;
  const float g = rb->useGravity ? Physics::gravity().magnitude() : 0.0f;
  const JointSpring& js = w->suspensionSpring;
  float load = sprung * g + js.spring * (compression - Mathf::Clamp01(js.targetPosition) * D) + js.damper * compressionSpeed;
  load = std::max(0.0f, load);

  // Tyre frame on the ground.
  Vector3 heading = rot * (Quaternion::AngleAxis(w->steerAngle, Vector3::up()) * Vector3::forward());
  Vector3 fwd = (heading - normal * Vector3::Dot(heading, normal)).normalized();
  if (fwd.sqrMagnitude() < 0.5f) fwd = Vector3::Cross(rot * Vector3::right(), normal).normalized();
  Vector3 side = Vector3::Cross(normal, fwd);
  // The suspension pushes along the contact normal: along the car's own up, a
  // body pitched by its load would be pushed across flat ground and creep.
  body->applyForce(ToBt(normal * load), ToBt(point) - body->getWorldTransform().getOrigin());

  w->grounded_ = true;
  w->travel_ = std::clamp(h - r, 0.0f, D);
  w->compression_ = compression;
  w->spinStart_ = spin0;  // the tyre pass takes the spin from here
  w->brakeCap_ = brakeCap;
  w->groundBody_ = ray.body;
  w->hit_.collider = ray.collider;
  w->hit_.point = point;
  w->hit_.normal = normal;
  w->hit_.forwardDir = fwd;
  w->hit_.sidewaysDir = side;
  w->hit_.force = load;
  w->hit_.forwardSlip = 0.0f;
  w->hit_.sidewaysSlip = 0.0f;
}

// Second pass of a grounded wheel: the tyre's forward and sideways forces.
// The slip, and so the grip the curves give, is read from where the contact
// point is headed by the end of the step under what acts on the body besides
// the tyres (gravity, game forces and every suspension push): the same for
// every wheel, whatever their order. The force is the one that stops the
// contact point within the step, as far as that grip allows, given the other
// tyres' forces (see Step for the order). A tyre so never throws its contact
// point past a stop (at rest that rocks the body from side to side every
// step), and a braked car holds still on a slope.
void PhysicsWorld::Impl::TyreStep(WheelCollider* w, PhysicsBodyState* bs, float dt) {
  btRigidBody* body = bs->body.get();
  const float r = std::max(0.01f, w->radius);
  const float inertia = std::max(1e-3f, 0.5f * std::max(w->mass, 0.1f) * r * r);
  const float spin0 = w->spinStart_;
  const float brakeCap = w->brakeCap_;
  auto braked = [brakeCap](float x) { return std::fabs(x) <= brakeCap ? 0.0f : x - std::copysign(brakeCap, x); };
  const Vector3 point = w->hit_.point, fwd = w->hit_.forwardDir, side = w->hit_.sidewaysDir;
  const float load = w->hit_.force;
  float spin = braked(spin0);

  const btVector3 arm = ToBt(point) - body->getWorldTransform().getOrigin();
  btVector3 ground(0, 0, 0);
  if (const auto* other = static_cast<const btRigidBody*>(w->groundBody_))
    ground = other->getVelocityInLocalPoint(ToBt(point) - other->getWorldTransform().getOrigin());
  auto headed = [&](const btVector3& force, const btVector3& torque) {
    const btVector3 dv = (force * body->getInvMass() + body->getGravity()) * dt;
    const btVector3 dw = body->getInvInertiaTensorWorld() * torque * dt;
    return FromBt(body->getVelocityInLocalPoint(arm) + dv + dw.cross(arm) - ground);
  };
  const Vector3 v = headed(bs->untyredForce, bs->untyredTorque);
  // The same with the other tyres' forces as they stand, this wheel's own
  // (carried from the last step) left out.
  const btVector3 own = ToBt(w->tyreForce_);
  const Vector3 vNow = headed(body->getTotalForce() - own, body->getTotalTorque() - arm.cross(own));
  const float vLong = Vector3::Dot(v, fwd);
  const float vSide = Vector3::Dot(v, side);
  const float groundSpeed = std::sqrt(vLong * vLong + vSide * vSide);
  // Forward: slip of the tyre's surface over the ground; sideways: sliding
  // speed over ground speed. The curves give the grip.
  const float u = spin * r - vLong;
  const float slipF = u / std::max(std::fabs(vLong), kSlipFloor);
  const float slipS = vSide / std::max(groundSpeed, kSlipFloor);
  // Below the slip floor's speed the grip is the curve's peak, whatever the
  // (then meaningless) slip.
  const bool creeping = groundSpeed < kSlipFloor;
  const WheelFrictionCurve& cf = w->forwardFriction;
  const WheelFrictionCurve& cs = w->sidewaysFriction;
  const float gripLong = (creeping ? cf.extremumValue * cf.stiffness : cf.Evaluate(slipF)) * load;
  const float gripSide = (creeping ? cs.extremumValue * cs.stiffness : cs.Evaluate(slipS)) * load;
  // A brake strong enough to hold the wheel against the tyre's grip keeps it
  // still (the body alone then takes the force).
  const bool held = brakeCap > 0.0f && std::fabs(spin0) + gripLong * r * dt / inertia <= brakeCap;

  // The forces that stop the contact point over the ground within the step
  // (and bring a rolling wheel's surface to its speed), from how much a
  // newton-second at the contact point moves it along the tyre's axes: the
  // body's mass and the turn the push gives it about its centre of mass (a
  // force below the centre also rolls and pitches the body, which moves the
  // contact point further than the mass alone would, and couples the axes).
  const btVector3 armLong = arm.cross(ToBt(fwd)), armSide = arm.cross(ToBt(side));
  const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
  const float kLong = body->getInvMass() + armLong.dot(invI * armLong) + (held ? 0.0f : r * r / inertia);
  const float kSide = body->getInvMass() + armSide.dot(invI * armSide);
  const float kCross = armLong.dot(invI * armSide);
  const float xLong = (Vector3::Dot(vNow, fwd) - spin * r) / dt, xSide = Vector3::Dot(vNow, side) / dt;
  const float det = kLong * kSide - kCross * kCross;
  float fLong, fSide;
  if (det > 1e-12f * kLong * kSide) {
    fLong = -(kSide * xLong - kCross * xSide) / det;
    fSide = -(kLong * xSide - kCross * xLong) / det;
  } else {
    fLong = -xLong / kLong;
    fSide = -xSide / kSide;
  }
  // As far as the grip allows, and both axes share one grip budget.
  fLong = std::clamp(fLong, -gripLong, gripLong);
  fSide = std::clamp(fSide, -gripSide, gripSide);
  const float limit = load * std::max(cf.extremumValue * cf.stiffness, cs.extremumValue * cs.stiffness);
  const float mag = std::sqrt(fLong * fLong + fSide * fSide);
  if (mag > limit && mag > 0.0f) {
    fLong *= limit / mag;
    fSide *= limit / mag;
  }
  spin = held ? 0.0f : braked(spin0 - fLong * r / inertia * dt);
  const Vector3 tyre = fwd * fLong + side * fSide;
  body->applyForce(ToBt(tyre) - own, arm);
  w->tyreForce_ = tyre;

  w->spin_ = spin;
  w->hit_.forwardSlip = slipF;
  w->hit_.sidewaysSlip = slipS;
}

// --- triggers ---------------------------------------------------------------

bool PhysicsWorld::Impl::SweptOverlap(const PhysicsColliderState* a, const PhysicsColliderState* b) const {
  const bool bMoves = b->bodyState != nullptr;
  float travel = a->travel;
  if (bMoves) travel = std::max(travel, b->travel);
  // Samples closer than the two boxes' thinnest sides together never step
  // over an overlap.
  float spacing = 0.9f * (a->current.minThickness() + b->current.minThickness());
  int n = 1;
  if (travel > spacing) n = std::min(64, static_cast<int>(std::ceil(travel / std::max(spacing, 1e-3f))));
  if (n == 1) return BoxesOverlap(b->current, a->current);
  for (int k = 1; k <= n; ++k) {
    float f = static_cast<float>(k) / static_cast<float>(n);
    PhysicsBox pa = Lerp(a->previous, a->current, f);
    if (BoxesOverlap(bMoves ? Lerp(b->previous, b->current, f) : b->current, pa)) return true;
  }
  return false;
}

namespace {
// Walks of the static box tree that need no scratch memory (Bullet's own
// walks allocate a stack on every call).
void CollectOverlaps(const btDbvtNode* n, const btDbvtVolume& v, std::vector<PhysicsColliderState*>& out) {
  if (!n || !Intersect(n->volume, v)) return;
  if (n->isleaf()) {
    out.push_back(static_cast<PhysicsColliderState*>(n->data));
    return;
  }
  CollectOverlaps(n->childs[0], v, out);
  CollectOverlaps(n->childs[1], v, out);
}

bool SegmentMeetsBox(const Vector3& o, const Vector3& d, float len, const btDbvtVolume& v) {
  float t0 = 0.0f, t1 = len;
  const btVector3& lo = v.Mins();
  const btVector3& hi = v.Maxs();
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dd[i]) < 1e-12f) {
      if (oo[i] < lo[i] || oo[i] > hi[i]) return false;
      continue;
    }
    float inv = 1.0f / dd[i];
    float a = (lo[i] - oo[i]) * inv, b = (hi[i] - oo[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

template <class F>
void VisitAlongRay(const btDbvtNode* n, const Vector3& o, const Vector3& d, float len, F& f) {
  if (!n || !SegmentMeetsBox(o, d, len, n->volume)) return;
  if (n->isleaf()) {
    f(static_cast<PhysicsColliderState*>(n->data));
    return;
  }
  VisitAlongRay(n->childs[0], o, d, len, f);
  VisitAlongRay(n->childs[1], o, d, len, f);
}
}  // namespace

void PhysicsWorld::Impl::Triggers() {
  // Poses after the step; a teleported body is not swept.
  for (PhysicsColliderState* s : moving) {
    PhysicsBodyState* bs = s->bodyState;
    Vector3 p;
    Quaternion q;
    ObjectPose(bs, p, q);
    PhysicsBox now;
    now.center = p + q * s->localCenter;
    now.rotation = q * s->localRotation;
    now.half = s->half;
    now.SetAxes();
    s->previous = bs->teleported ? now : s->current;
    s->current = now;
    s->travel = Travel(s->previous, s->current);
    Vector3 lo, hi, lo2, hi2;
    s->previous.Bounds(lo, hi);
    s->current.Bounds(lo2, hi2);
    s->boundsLo = {std::min(lo.x, lo2.x), std::min(lo.y, lo2.y), std::min(lo.z, lo2.z)};
    s->boundsHi = {std::max(hi.x, hi2.x), std::max(hi.y, hi2.y), std::max(hi.z, hi2.z)};
  }
  for (Rigidbody* rb : bodies) rb->physicsState_->teleported = false;

  current.clear();
  auto addPair = [this](Collider* x, Collider* y) {
    if (x->physicsOrder_ < y->physicsOrder_)
      current.push_back({x->physicsOrder_, y->physicsOrder_, x, y});
    else
      current.push_back({y->physicsOrder_, x->physicsOrder_, y, x});
  };
  const float pad = 8.0f;  // metres around a mover's swept bounds
  for (size_t i = 0; i < moving.size(); ++i) {
    PhysicsColliderState* a = moving[i];
    const int la = a->collider->gameObject->layer;
    const Vector3 lo = a->boundsLo, hi = a->boundsHi;
    if (a->nearbyVersion != treeVersion || lo.x < a->nearbyLo.x || lo.y < a->nearbyLo.y || lo.z < a->nearbyLo.z ||
        hi.x > a->nearbyHi.x || hi.y > a->nearbyHi.y || hi.z > a->nearbyHi.z) {
      a->nearbyLo = lo - Vector3(pad, pad, pad);
      a->nearbyHi = hi + Vector3(pad, pad, pad);
      a->nearbyVersion = treeVersion;
      a->found.clear();
      CollectOverlaps(boxTree.m_root, btDbvtVolume::FromMM(ToBt(a->nearbyLo), ToBt(a->nearbyHi)), a->found);
      // Registration order keeps the pairs' discovery deterministic.
      std::sort(a->found.begin(), a->found.end(), [](const PhysicsColliderState* x, const PhysicsColliderState* y) {
        return x->collider->physicsOrder_ < y->collider->physicsOrder_;
      });
      a->nearby.clear();
      for (PhysicsColliderState* b : a->found)
        a->nearby.push_back({b->boundsLo, b->boundsHi, b->thinAxis, Vector3::Dot(b->current.center, b->thinAxis),
                             b->thinHalf, b->builtTrigger, b});
    }
    const float radius = a->half.magnitude();
    const bool aTrigger = a->collider->isTrigger;
    for (const PhysicsColliderState::Nearby& n : a->nearby) {
      if (n.lo.x > hi.x || n.hi.x < lo.x || n.lo.z > hi.z || n.hi.z < lo.z || n.lo.y > hi.y || n.hi.y < lo.y) continue;
      if (!aTrigger && !n.trigger) continue;
      // Wholly on one side of a (thin) box's slab over the whole sweep.
      const float d0 = Vector3::Dot(a->previous.center, n.axis) - n.offset;
      const float d1 = Vector3::Dot(a->current.center, n.axis) - n.offset;
      const float reach = n.half + radius;
      if ((d0 > reach && d1 > reach) || (d0 < -reach && d1 < -reach)) continue;
      PhysicsColliderState* b = n.state;
      if (!LayersMeet(la, b->collider->gameObject->layer)) continue;
      if (SweptOverlap(a, b)) addPair(a->collider, b->collider);
    }
    // Boxes of other bodies.
    for (size_t j = i + 1; j < moving.size(); ++j) {
      PhysicsColliderState* b = moving[j];
      if (b->bodyState == a->bodyState) continue;
      if (b->boundsLo.x > hi.x || b->boundsHi.x < lo.x || b->boundsLo.z > hi.z || b->boundsHi.z < lo.z ||
          b->boundsLo.y > hi.y || b->boundsHi.y < lo.y)
        continue;
      if (!a->collider->isTrigger && !b->collider->isTrigger) continue;
      if (!LayersMeet(la, b->collider->gameObject->layer)) continue;
      if (SweptOverlap(a, b)) addPair(a->collider, b->collider);
    }
  }
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());

  // Compare with the pairs of the last step.
  events.clear();
  size_t i = 0, j = 0;
  while (i < current.size() || j < active.size()) {
    if (j == active.size() || (i < current.size() && current[i] < active[j])) {
      events.push_back({Event::Enter, current[i].a, current[i].b});
      ++i;
    } else if (i == current.size() || active[j] < current[i]) {
      events.push_back({Event::Exit, active[j].a, active[j].b});
      ++j;
    } else {
      events.push_back({Event::Stay, current[i].a, current[i].b});
      ++i;
      ++j;
    }
  }
  active.swap(current);
  for (const Pending& p : events) {
    Dispatch(p.e, p.a, p.b);
    Dispatch(p.e, p.b, p.a);
  }
}

void PhysicsWorld::Impl::Dispatch(Event e, Collider* self, Collider* other) {
  auto send = [e, other](GameObject* go) {
    const auto& comps = go->components();
    for (size_t k = 0; k < comps.size(); ++k) {
      Component* c = comps[k].get();
      if (c->engineDestroyed_) continue;
      switch (e) {
        case Event::Enter: c->OnTriggerEnter(*other); break;
        case Event::Stay: c->OnTriggerStay(*other); break;
        case Event::Exit: c->OnTriggerExit(*other); break;
      }
    }
  };
  send(self->gameObject);
  PhysicsColliderState* s = self->physicsState_;
  if (s && s->body && s->body->gameObject != self->gameObject) send(s->body->gameObject);
}

// --- PhysicsWorld -----------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
  if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) return *w;
  auto owned = std::make_unique<PhysicsWorld>();
  PhysicsWorld* raw = owned.get();
  Engine::Get().AddSystem(std::move(owned));
  return *raw;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::SceneUnloading() { impl_->Restart(); }
void PhysicsWorld::Reset() {
  impl_->Restart();
  PhysicsResetSettings();
}

void PhysicsWorld::Add(Collider* c) {
  if (c->physicsRegistered_) return;
  c->physicsRegistered_ = true;
  c->physicsOrder_ = impl_->nextOrder++;
  impl_->colliders.push_back(c);
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
  if (!c->physicsRegistered_) return;
  c->physicsRegistered_ = false;
  impl_->DestroyState(c);
  impl_->DropPairs(c);
  auto& v = impl_->colliders;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  impl_->dirty = true;
  impl_->movingDirty = true;
}

void PhysicsWorld::Add(Rigidbody* rb) {
  if (rb->physicsRegistered_) return;
  rb->physicsRegistered_ = true;
  rb->physicsOrder_ = impl_->nextOrder++;
  impl_->bodies.push_back(rb);
  impl_->dirty = impl_->attachDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  if (!rb->physicsRegistered_) return;
  rb->physicsRegistered_ = false;
  if (PhysicsBodyState* bs = rb->physicsState_)
    for (PhysicsColliderState* s : bs->boxes) impl_->DropPairs(s->collider);
  impl_->DestroyBody(rb);
  auto& v = impl_->bodies;
  v.erase(std::remove(v.begin(), v.end(), rb), v.end());
  impl_->dirty = impl_->attachDirty = impl_->movingDirty = true;
}

void PhysicsWorld::Add(WheelCollider* w) {
  if (w->physicsRegistered_) return;
  w->physicsRegistered_ = true;
  w->physicsOrder_ = impl_->nextOrder++;
  impl_->wheels.push_back(w);
  impl_->dirty = impl_->attachDirty = true;
}

void PhysicsWorld::Remove(WheelCollider* w) {
  if (!w->physicsRegistered_) return;
  w->physicsRegistered_ = false;
  auto& v = impl_->wheels;
  v.erase(std::remove(v.begin(), v.end(), w), v.end());
  if (w->body_ && w->body_->physicsState_) {
    auto& bw = w->body_->physicsState_->wheels;
    bw.erase(std::remove(bw.begin(), bw.end(), w), bw.end());
  }
  w->body_ = nullptr;
}

void PhysicsWorld::Teleport(Rigidbody* rb) {
  PhysicsBodyState* bs = rb->physicsState_;
  if (!bs) return;
  impl_->PlaceBodyAtTransform(bs);
  bs->teleported = true;
}

void PhysicsWorld::Refresh(Collider* c) {
  impl_->DestroyState(c);
  impl_->dirty = true;
}

void PhysicsWorld::CenterOfMassChanged(Rigidbody* rb) {
  if (PhysicsBodyState* bs = rb->physicsState_) {
    bs->dirty = true;
    impl_->dirty = true;
  }
}

void PhysicsWorld::SyncAll() {
  // Meshes are baked where they were: rebuilt only if their object moved.
  for (Collider* c : impl_->colliders) {
    PhysicsColliderState* s = c->physicsState_;
    Transform* t = c->transform();
    if (s && s->mesh && t->localPosition == s->builtLocalPosition && t->localRotation == s->builtLocalRotation &&
        t->localScale == s->builtLocalScale)
      continue;
    impl_->DestroyState(c);
  }
  for (Rigidbody* rb : impl_->bodies)
    if (rb->physicsState_) rb->physicsState_->dirty = true;
  impl_->dirty = impl_->attachDirty = impl_->movingDirty = true;
  impl_->Sync();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* hit) {
  impl_->Sync();
  Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f)) return false;
  float reach = std::min(maxDistance, 1e5f);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  ClosestRay ray(from, to);
  ray.mask = layerMask;
  impl_->world->rayTest(from, to, ray);
  Collider* best = ray.collider;
  float bestDist = best ? ray.m_closestHitFraction * reach : reach;
  Vector3 bestNormal = FromBt(ray.normal).normalized();
  if (hitTriggers) {
    auto consider = [&](PhysicsColliderState* s) {
      if (!s->collider->isTrigger || !s->inWorld || !InMask(layerMask, s->collider->gameObject->layer)) return;
      float d;
      Vector3 n;
      if (RayBox(origin, dir, bestDist, s->current, d, n) && (!best || d < bestDist)) {
        best = s->collider;
        bestDist = d;
        bestNormal = n;
      }
    };
    VisitAlongRay(impl_->boxTree.m_root, origin, dir, bestDist, consider);
    for (PhysicsColliderState* s : impl_->moving) consider(s);
  }
  if (!best) return false;
  if (hit) {
    hit->collider = best;
    hit->rigidbody = best->physicsState_ ? best->physicsState_->body : nullptr;
    hit->distance = bestDist;
    hit->point = origin + dir * bestDist;
    hit->normal = bestNormal;
  }
  return true;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::activeTriggerPairs() const { return static_cast<int>(impl_->active.size()); }
