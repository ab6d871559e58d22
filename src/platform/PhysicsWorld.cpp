#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/MeshCollider.h"
#include "platform/MeshContactFilter.h"
#include "platform/Physics.h"
#include "platform/PhysicsBackend.h"
#include "platform/PhysicsGround.h"
#include "platform/RaycastHit.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/TriggerSweep.h"
#include "platform/WheelCollider.h"
#include "platform/WheelSolver.h"

void PhysicsResetSettings();

namespace {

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

}  // namespace

void PhysicsBox::Bounds(Vector3& lo, Vector3& hi) const {
  Vector3 e = Abs(axis[0]) * half.x + Abs(axis[1]) * half.y + Abs(axis[2]) * half.z;
  lo = center - e;
  hi = center + e;
}

float PhysicsBox::minThickness() const { return 2.0f * std::min(half.x, std::min(half.y, half.z)); }

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  LayerFilter filter;
  TriggerSweep sweep;
  PhysicsGround ground;

  std::vector<Collider*> colliders;     // registration order
  std::vector<Rigidbody*> bodies;
  std::vector<WheelCollider*> wheels;
  std::vector<PhysicsColliderState*> moving;  // boxes moving with a body, registration order
  uint64_t nextOrder = 1;
  bool dirty = true;         // something to take in
  bool attachDirty = true;   // the set of bodies changed: re-attach colliders and wheels
  bool movingDirty = true;
  uint32_t staticLayers = 0;       // layers that hold a static solid in the Bullet world
  bool staticLayersDirty = true;   // statics came or went (or a step began): recount
  // The bodies' boxes as rays see them, rebuilt when any body's pose may have changed.
  struct RayTarget {
    btTransform tr;      // the box's world pose
    btMatrix3x3 toBox;   // its basis transposed: world directions into the box's frame
    btVector3 half;      // its half extents, metres
    btCollisionObject* body;
    Collider* collider;
    const int* layer;    // the collider's object's layer, read live by every ray
  };
  // Each target's box centre (world, m) and bounding radius² (m²), in order of x.
  struct RaySphere {
    float x, y, z, r2;
    float reach;      // the bounding radius with a centimetre more, metres
    uint32_t target;  // index in rayTargets
  };
  // A box a ray may meet, with a bound its entry cannot come before: along
  // the segment, in fractions of it times its squared length.
  struct RayCandidate {
    double enter;
    uint32_t target;
  };
  std::vector<RayTarget> rayTargets;
  std::vector<RaySphere> raySpheres;
  std::vector<float> raySphereX;         // raySpheres' x, for the search of a ray's x-range
  std::vector<RayCandidate> rayCandidates;  // scratch: boxes a ray may meet
  std::vector<uint32_t> rayOrder;          // the targets in order of x as last taken, to sort from
  std::vector<RaySphere> rayUnsorted;      // scratch for the taking
  float rayReach = 0.0f;                 // the largest bounding radius, metres, with a margin
  uint64_t poseVersion = 1;        // bumped whenever a body is placed, moved by a step, rebuilt or dropped
  // Collider states made, dropped or switched in or out of the world (and
  // colliders added or removed): part of the query version, and what the
  // activity check compares against.
  uint64_t stateWrites = 1;
  // What the activity check saw of each collider (parallel to colliders), and
  // the stateWrites it saw it at: while no state was made, dropped or
  // switched since, a collider whose switch reads as it did needs no look at
  // its state.
  std::vector<uint8_t> activitySeen;
  uint64_t activitySeenAt = 0;
  uint64_t rayTargetsVersion = 0;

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
    dispatcher.setNearCallback(&MeshContactFilter::NearCallback);
    world->getSolverInfo().m_splitImpulse = 1;
    // Static objects never move: only moving bodies' bounds are refreshed each step.
    world->setForceUpdateAllAabbs(false);
    gContactAddedCallback = ContactAdded;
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
    ground.Clear();
    bodies.clear();
    wheels.clear();
    moving.clear();
    sweep.Clear();
    world.reset();
    solver.reset();
    broadphase.reset();
  }

  void Restart() {
    ++poseVersion;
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
    ++poseVersion;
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

  void PlaceBodyAtTransform(PhysicsBodyState* bs) {
    ++poseVersion;
    Transform* t = bs->rb->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    btTransform tr(ToBt(q), ToBt(p + q * bs->com));
    bs->body->setWorldTransform(tr);
    bs->body->setInterpolationWorldTransform(tr);
    bs->writtenPosition = t->localPosition;
    bs->writtenRotation = t->localRotation;
    bs->previousPosition = p;
    bs->previousRotation = q;
  }

  // Mass, inertia and the kinematic flag from the component. The inertia is
  // the one game code set, else that of the compound's boxes.
  void ApplyMassProps(PhysicsBodyState* bs) {
    Rigidbody* rb = bs->rb;
    float mass = std::max(rb->mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!bs->children.empty()) bs->compound->calculateLocalInertia(mass, inertia);
    for (int i = 0; i < 3; ++i)
      if (!(inertia[i] > 1e-6f)) inertia[i] = mass / 6.0f;  // a unit cube
    if (rb->inertiaTensorSet_) {
      const float set[3] = {rb->inertiaTensor_.x, rb->inertiaTensor_.y, rb->inertiaTensor_.z};
      for (int i = 0; i < 3; ++i)
        if (set[i] > 1e-6f && std::isfinite(set[i])) inertia[i] = set[i];
    }
    bs->inertia = FromBt(inertia);
    bs->appliedKinematic = rb->isKinematic;
    int flags = bs->body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bs->body->setCollisionFlags(flags);
    bs->body->setMassProps(rb->isKinematic ? 0.0f : mass, rb->isKinematic ? btVector3(0, 0, 0) : inertia);
    bs->body->updateInertiaTensor();
    bs->appliedMass = rb->mass;
  }

  // Takes the body's compound, mass and flags in again. It keeps its motion
  // and its trigger sweep: only a body coming into the world, or one whose
  // transform game code moved, starts the next step unswept.
  void RebuildBody(PhysicsBodyState* bs) {
    Rigidbody* rb = bs->rb;
    bool wasInWorld = bs->inWorld;
    const Transform* bt = rb->transform();
    // (A kinematic body follows its transform: that is its motion, not a teleport.)
    const bool moved = !bs->appliedKinematic &&
                       (!(bt->localPosition == bs->writtenPosition) || !(bt->localRotation == bs->writtenRotation));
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
    ++poseVersion;
    ApplyMassProps(bs);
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
    if (!wasInWorld || moved) bs->teleported = true;
    if (wasInWorld && moved) bs->wheelsResync = true;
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

  // Forgets the collider's shape to take it in again (or for good). Its
  // trigger pairs stay: a collider re-taken while it stays enabled and in the
  // world carries on with them (the next sweep finds them again, or ends
  // them with an exit); the callers that take it out for good drop them.
  void DestroyState(Collider* c) {
    PhysicsColliderState* s = c->physicsState_;
    if (!s) return;
    ++stateWrites;
    SetInWorld(s, false, false);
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
    ++stateWrites;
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
        s->nearbyGroups.reserve(128 / 4 * PhysicsColliderState::nearbyGroup);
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
    s->shape->getAabb(btTransform::getIdentity(), s->meshLo, s->meshHi);
  }

  // Puts the collider in the world or takes it out; taken out (switched off)
  // it leaves its trigger pairs without an exit unless keepPairs.
  void SetInWorld(PhysicsColliderState* s, bool on, bool dropPairs = true) {
    if (s->inWorld == on) return;
    s->inWorld = on;
    ++stateWrites;
    if (s->bodyState) {
      s->bodyState->dirty = true;
      dirty = true;
    } else {
      if (s->object && world) {
        if (on)
          world->addCollisionObject(s->object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        else
          world->removeCollisionObject(s->object.get());
        staticLayersDirty = true;
        if (s->mesh) ++ground.meshesVersion;
        auto& list = s->mesh ? ground.staticMeshes : ground.staticSolidBoxes;
        if (on)
          list.push_back(s);
        else
          list.erase(std::remove(list.begin(), list.end(), s), list.end());
      }
      if (s->volume) {
        if (on)
          sweep.AddStatic(s);
        else
          sweep.RemoveStatic(s);
      }
    }
    if (!on && dropPairs) sweep.DropPairs(s->collider);
    movingDirty = true;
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
    ground.bodyBounds.reserve(bodies.size());
    ground.nearStart.reserve(bodies.size() + 1);
    ground.nearList.reserve(bodies.size() * 8);
    rayTargets.reserve(bodies.size());
    raySpheres.reserve(bodies.size());
    raySphereX.reserve(bodies.size());
    rayCandidates.reserve(bodies.size());
    rayOrder.reserve(bodies.size());
    rayUnsorted.reserve(bodies.size());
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
    const size_t n = colliders.size();
    const bool seen = activitySeenAt == stateWrites && activitySeen.size() == n;
    if (!seen) activitySeen.assign(n, 2);  // 2: never seen
    for (size_t i = 0; i < n; ++i) {
      Collider* c = colliders[i];
      const bool on = c->enabled && c->gameObject->activeInHierarchy();
      if (activitySeen[i] == static_cast<uint8_t>(on)) continue;  // its state's flag still reads `on`
      PhysicsColliderState* s = c->physicsState_;
      if (s && s->inWorld != on) SetInWorld(s, on);
      activitySeen[i] = static_cast<uint8_t>(on);
    }
    activitySeenAt = stateWrites;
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
          for (PhysicsColliderState* s : bs->boxes) sweep.DropPairs(s->collider);
        }
      }
    }
    Sync();
  }

  // --- rays -----------------------------------------------------------------

  bool StaticSolidsIn(int mask) {
    if (staticLayersDirty) {
      staticLayersDirty = false;
      staticLayers = 0;
      for (const auto* list : {&ground.staticMeshes, &ground.staticSolidBoxes})
        for (PhysicsColliderState* s : *list) staticLayers |= 1u << (s->collider->gameObject->layer & 31);
    }
    return (staticLayers & static_cast<uint32_t>(mask)) != 0;
  }

  // The bodies' boxes along the ray from → to, each in its own frame, as the
  // world's ray test meets them: a ray that starts inside a box does not hit
  // it. A nearer hit than the one the ray holds replaces it; at equal
  // distance the box listed first keeps it.
  void RayBodies(ClosestRay& ray) {
    const btVector3 from = ray.from, delta = ray.to - ray.from;
    const btScalar len2 = delta.length2();
    if (!(len2 > 0)) return;
    if (rayTargetsVersion != poseVersion) TakeRayTargets();
    // Quick rejection: the squared distance from each box's centre to the
    // segment (times the segment's squared length) against its bounding
    // sphere's, for the boxes whose centres lie within the segment's
    // ground-plane bounds widened by the largest sphere (found by x in the
    // sorted list).
    // (In double: long rays far from a box would lose it to rounding in float.)
    const double fx = from.x(), fy = from.y(), fz = from.z(), dx = delta.x(), dy = delta.y(), dz = delta.z();
    // `len` bounds the segment's length from above (the sum of its sides, no
    // square root): it serves only the bound on where a box may be entered,
    // which a longer length makes earlier, never later.
    const double l2 = dx * dx + dy * dy + dz * dz, len = std::fabs(dx) + std::fabs(dy) + std::fabs(dz);
    const float xLo = static_cast<float>(std::min(fx, fx + dx)) - rayReach;
    const float xHi = static_cast<float>(std::max(fx, fx + dx)) + rayReach;
    const float zLo = static_cast<float>(std::min(fz, fz + dz)) - rayReach;
    const float zHi = static_cast<float>(std::max(fz, fz + dz)) + rayReach;
    size_t candidates = 0;
    const size_t count = raySpheres.size();
    size_t first = std::lower_bound(raySphereX.begin(), raySphereX.end(), xLo) - raySphereX.begin();
    if (!(xLo == xLo)) first = 0;  // a ray of NaNs: every box goes on to the sphere test (which drops it)
    for (size_t k = first; k < count; ++k) {
      const RaySphere& sp = raySpheres[k];
      if (sp.x > xHi) break;
      if (sp.z < zLo || sp.z > zHi) continue;
      const double cx = sp.x - fx, cy = sp.y - fy, cz = sp.z - fz;
      const double along = cx * dx + cy * dy + cz * dz;
      const double at = std::min(std::max(along, 0.0), l2);
      const double away = (cx * cx + cy * cy + cz * cz) * l2 - 2.0 * along * at + at * at;
      // No point of the segment before this one comes within the box's reach.
      rayCandidates[candidates] = {along - sp.reach * len, sp.target};
      candidates += away <= sp.r2 * l2 ? 1 : 0;
    }
    // The candidates by where they may begin, so that once the next one
    // begins beyond the nearest hit so far none of the rest can be hit (the
    // margin of a millionth is far more than rounding). The nearest hit wins,
    // and at equal distance the box listed first (a hit the ray already
    // holds, from the static solids, keeps it).
    for (size_t j = 1; j < candidates; ++j)
      for (size_t i = j; i > 0 && rayCandidates[i - 1].enter > rayCandidates[i].enter; --i)
        std::swap(rayCandidates[i - 1], rayCandidates[i]);
    uint32_t bestTarget = 0;
    for (size_t j = 0; j < candidates; ++j) {
      if (rayCandidates[j].enter > (static_cast<double>(ray.m_closestHitFraction) + 1e-6) * l2) break;
      const uint32_t index = rayCandidates[j].target;
      const RayTarget& target = rayTargets[index];
      if (!InMask(ray.mask, *target.layer)) continue;
      // Slabs in the box's frame, in fractions of the segment.
      const btTransform& tr = target.tr;
      const btVector3& h = target.half;
      const btVector3 o = target.toBox * (from - tr.getOrigin());
      // A ray that starts inside the box (or on it) enters through no face:
      // every slab's entry is at or behind its start.
      if (std::fabs(o[0]) <= h[0] && std::fabs(o[1]) <= h[1] && std::fabs(o[2]) <= h[2]) continue;
      const btVector3 d = target.toBox * delta;
      // Nor does one that starts beyond a face and heads away from it (as a
      // car's own box is for a ray cast from its nose).
      if ((o[0] > h[0] && d[0] >= 0) || (o[0] < -h[0] && d[0] <= 0) || (o[1] > h[1] && d[1] >= 0) ||
          (o[1] < -h[1] && d[1] <= 0) || (o[2] > h[2] && d[2] >= 0) || (o[2] < -h[2] && d[2] <= 0))
        continue;
      btScalar tmin = 0, tmax = ray.m_closestHitFraction;
      int axisHit = -1;
      btScalar sign = 1;
      bool miss = false;
      for (int k = 0; k < 3 && !miss; ++k) {
        if (std::fabs(d[k]) > btScalar(1e-9)) {
          btScalar t1 = (-h[k] - o[k]) / d[k], t2 = (h[k] - o[k]) / d[k];
          btScalar sg = -1;  // entering through the face that looks back along the ray
          if (t1 > t2) {
            std::swap(t1, t2);
            sg = 1;
          }
          if (t1 > tmin) {
            tmin = t1;
            axisHit = k;
            sign = sg;
          }
          if (t2 < tmax) tmax = t2;
          if (tmin > tmax) miss = true;
        } else if (o[k] < -h[k] || o[k] > h[k]) {
          miss = true;
        }
      }
      if (miss || axisHit < 0) continue;
      if (!(tmin < ray.m_closestHitFraction) && !(tmin == ray.m_closestHitFraction && index < bestTarget)) continue;
      btVector3 n(0, 0, 0);
      n[axisHit] = sign;
      bestTarget = index;
      ray.m_closestHitFraction = tmin;
      ray.m_collisionObject = target.body;
      ray.collider = target.collider;
      ray.normal = tr.getBasis() * n;
    }
  }

  // Each body box's pose and bounding sphere, taken once per pose of the world.
  void TakeRayTargets() {
    rayTargetsVersion = poseVersion;
    rayTargets.clear();
    rayUnsorted.clear();
    rayReach = 0.0f;
    for (Rigidbody* rb : bodies) {
      PhysicsBodyState* bs = rb->physicsState_;
      if (!bs || !bs->inWorld) continue;
      const btTransform& bodyTr = bs->body->getWorldTransform();
      for (size_t i = 0; i < bs->children.size(); ++i) {
        PhysicsColliderState* s = bs->children[i];
        const btVector3 h = static_cast<const btBoxShape*>(s->shape.get())->getHalfExtentsWithMargin();
        const btTransform tr = bodyTr * bs->compound->getChildTransform(static_cast<int>(i));
        const btVector3 c = tr.getOrigin();
        const uint32_t index = static_cast<uint32_t>(rayTargets.size());
        rayTargets.push_back({tr, tr.getBasis().transpose(), h, bs->body.get(), s->collider, &s->collider->gameObject->layer});
        // A hair wider than the box's bounding sphere: the exact test follows.
        const float r2 = h.length2() * 1.001f + 1e-4f;
        rayReach = std::max(rayReach, std::sqrt(r2) + 0.01f);
        rayUnsorted.push_back({c.x(), c.y(), c.z(), r2, std::sqrt(r2) + 0.01f, index});
      }
    }
    // In order of x (then of the list), sorted from the last order: the
    // bodies move little in a step. (A centre of NaNs meets no ray: left out.)
    raySpheres.clear();
    if (rayOrder.size() == rayUnsorted.size()) {
      for (uint32_t k : rayOrder)
        if (rayUnsorted[k].x == rayUnsorted[k].x) raySpheres.push_back(rayUnsorted[k]);
    } else {
      for (const RaySphere& sp : rayUnsorted)
        if (sp.x == sp.x) raySpheres.push_back(sp);
    }
    const auto before = [](const RaySphere& a, const RaySphere& b) { return a.x < b.x || (a.x == b.x && a.target < b.target); };
    for (size_t j = 1; j < raySpheres.size(); ++j)
      for (size_t i = j; i > 0 && before(raySpheres[i], raySpheres[i - 1]); --i) std::swap(raySpheres[i - 1], raySpheres[i]);
    rayOrder.clear();
    raySphereX.clear();
    for (const RaySphere& sp : raySpheres) {
      rayOrder.push_back(sp.target);
      raySphereX.push_back(sp.x);
    }
    rayCandidates.resize(rayTargets.size());
  }

  // --- the step -------------------------------------------------------------

  void PreStep(PhysicsBodyState* bs, float dt) {
    Rigidbody* rb = bs->rb;
    btRigidBody* b = bs->body.get();
    if (rb->isKinematic != bs->appliedKinematic)
      RebuildBody(bs);  // the world sorts kinematic and dynamic bodies apart
    else if (rb->mass != bs->appliedMass)
      ApplyMassProps(bs);
    if (!bs->inWorld) return;
    b->setGravity(rb->useGravity ? ToBt(Physics::gravity()) : btVector3(0, 0, 0));
    Transform* t = rb->transform();
    if (rb->isKinematic) {
      bs->previousPosition = t->position();
      bs->previousRotation = t->rotation();
      Vector3 p = rb->moveTargetSet_ ? rb->movePosition_ : t->position();
      Quaternion q = rb->moveTargetSet_ ? rb->moveRotation_ : t->rotation();
      // Bullet derives the kinematic velocity (which pushes what is in the
      // way) from the interpolation pose to the new one over the step.
      b->setInterpolationWorldTransform(b->getWorldTransform());
      b->setWorldTransform(btTransform(ToBt(q), ToBt(p + q * bs->com)));
      // A move (of position, rotation or both) is written to the transform.
      if (rb->moveTargetSet_) t->SetPositionAndRotation(p, q);
      rb->moveTargetSet_ = false;
      bs->writtenPosition = t->localPosition;
      bs->writtenRotation = t->localRotation;
      return;
    }
    // Game code moved the transform: teleport, velocity kept.
    if (!(t->localPosition == bs->writtenPosition) || !(t->localRotation == bs->writtenRotation)) {
      PlaceBodyAtTransform(bs);
      bs->teleported = true;
      bs->wheelsResync = true;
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
    bs->previousPosition = bs->objectPosition;
    bs->previousRotation = bs->objectRotation;
    rb->force_ = rb->torque_ = rb->impulse_ = rb->impulseTorque_ = Vector3::zero();
    rb->velocityChange_ = rb->angularVelocityChange_ = Vector3::zero();
    // Drag as a per-step scale: Bullet damps by (1 − d)^dt. Worked out again
    // only when the drags or the step change.
    if (rb->drag != bs->dampedDrag || rb->angularDrag != bs->dampedAngularDrag || dt != bs->dampedStep) {
      auto damping = [dt](float drag) {
        float keep = std::max(0.0f, 1.0f - drag * dt);
        return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
      };
      bs->dampedDrag = rb->drag;
      bs->dampedAngularDrag = rb->angularDrag;
      bs->dampedStep = dt;
      b->setDamping(damping(std::max(0.0f, rb->drag)), damping(std::max(0.0f, rb->angularDrag)));
    }
  }

  // After a teleport each wheel rolls at the body's new speed where it hangs
  // (a car set down at rest stops spinning its wheels; one set down moving
  // rolls on), and its tyre and damper start afresh.
  static void ResyncWheels(PhysicsBodyState* bs) {
    bs->wheelsResync = false;
    btRigidBody* b = bs->body.get();
    for (WheelCollider* w : bs->wheels) {
      if (w->body_ != bs->rb) continue;
      Transform* t = w->transform();
      const Vector3 mount = t->TransformPoint(w->center);
      const Vector3 heading = t->rotation() * (w->steerRotation() * Vector3::forward());
      const Vector3 v = FromBt(b->getVelocityInLocalPoint(ToBt(mount) - b->getWorldTransform().getOrigin()));
      w->spin_ = Vector3::Dot(v, heading) / std::max(0.01f, w->radius);
      w->tyreForce_ = Vector3::zero();
      w->contactReset_ = true;
    }
  }

  // Splits the body's mass over its active wheels when the mass, the centre
  // of mass or a wheel's mount changed: the least-norm shares F (summing to
  // the mass) whose moments about the centre of mass cancel in the body's x–z
  // plane. They are F_i = m/N + b·u_i + c·w_i, with (u, w) a wheel's offset
  // from the wheels' mean; when the wheels stand in a line (or on one point)
  // only the balance along that line is kept.
  static void UpdateSprungMass(PhysicsBodyState* bs) {
    Rigidbody* rb = bs->rb;
    // Bit-for-bit comparisons: cheap, and any change at all counts.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    bool changed = !same(rb->mass, bs->sprungForMass) || !same(bs->com, bs->sprungForCom);
    for (WheelCollider* w : bs->wheels) {
      if (changed) break;
      const Transform* t = w->transform();
      changed = w->sprungParent_ != t->parent() || w->sprungActive_ != w->isActiveAndEnabled() ||
                !same(t->localPosition, w->sprungLocalPosition_) || !same(w->center, w->sprungCenter_);
      // The wheel's own rotation and scale move its mount only through its centre.
      if (!changed && !(w->center == Vector3::zero()))
        changed = !same(t->localRotation, w->sprungLocalRotation_) || !same(t->localScale, w->sprungLocalScale_);
    }
    if (!changed) return;
    bs->sprungForMass = rb->mass;
    bs->sprungForCom = bs->com;
    const double m = std::max(rb->mass, 1e-6f);
    Transform* bt = rb->transform();
    const Quaternion inv = Quaternion::Inverse(bt->rotation());
    const Vector3 origin = bt->position();
    // Each active wheel's mount from the centre of mass in the body's x–z plane.
    int n = 0;
    double mx = 0, mz = 0;
    for (WheelCollider* w : bs->wheels) {
      const Transform* t = w->transform();
      w->sprungParent_ = t->parent();
      w->sprungActive_ = w->isActiveAndEnabled();
      w->sprungLocalPosition_ = t->localPosition;
      w->sprungLocalRotation_ = t->localRotation;
      w->sprungLocalScale_ = t->localScale;
      w->sprungCenter_ = w->center;
      if (!w->sprungActive_ || w->body_ != rb) continue;
      const Vector3 local = inv * (t->TransformPoint(w->center) - origin) - bs->com;
      w->sprungOffsetX_ = local.x;
      w->sprungOffsetZ_ = local.z;
      mx += local.x;
      mz += local.z;
      ++n;
    }
    if (n == 0) {
      for (WheelCollider* w : bs->wheels) w->sprungMass_ = 0.0f;
      return;
    }
    mx /= n;
    mz /= n;
    double suu = 0, suw = 0, sww = 0;
    for (WheelCollider* w : bs->wheels) {
      if (!w->sprungActive_ || w->body_ != rb) continue;
      const double u = w->sprungOffsetX_ - mx, v = w->sprungOffsetZ_ - mz;
      suu += u * u;
      suw += u * v;
      sww += v * v;
    }
    // Solve [suu suw; suw sww]·(b, c) = −m·(mean x, mean z).
    const double rx = -m * mx, rz = -m * mz;
    const double tr = suu + sww, det = suu * sww - suw * suw;
    double b = 0, c = 0;
    if (tr > 1e-9 && det > 1e-9 * tr * tr) {
      b = (sww * rx - suw * rz) / det;
      c = (suu * rz - suw * rx) / det;
    } else if (tr > 1e-9) {
      // In a line: only the direction the wheels spread along counts.
      double ex = suu >= sww ? suu : suw, ez = suu >= sww ? suw : sww;
      const double len = std::sqrt(ex * ex + ez * ez);
      ex /= len;
      ez /= len;
      const double k = (ex * rx + ez * rz) / tr;
      b = k * ex;
      c = k * ez;
    }
    for (WheelCollider* w : bs->wheels) {
      if (!w->sprungActive_ || w->body_ != rb) {
        w->sprungMass_ = 0.0f;
        continue;
      }
      w->sprungMass_ = static_cast<float>(m / n + b * (w->sprungOffsetX_ - mx) + c * (w->sprungOffsetZ_ - mz));
    }
  }

  void PostStep(PhysicsBodyState* bs) {
    bs->endPoseTaken = false;
    if (!bs->inWorld || bs->rb->isKinematic) return;
    Rigidbody* rb = bs->rb;
    btRigidBody* b = bs->body.get();
    btVector3 w = b->getAngularVelocity();
    float wl = w.length();
    if (wl > rb->maxAngularVelocity && wl > 0.0f) b->setAngularVelocity(w * (rb->maxAngularVelocity / wl));
    Vector3 p;
    Quaternion q;
    ObjectPose(bs, p, q);
    bs->endPosition = p;
    bs->endRotation = q;
    bs->endPoseTaken = true;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(p, q);
    bs->writtenPosition = t->localPosition;
    bs->writtenRotation = t->localRotation;
  }

  void Step(float dt) {
    if (dt <= 0.0f) return;
    staticLayersDirty = true;  // a static object's layer may have been changed by game code
    Sync();
    CheckActivity();
    for (Rigidbody* rb : bodies) {
      PhysicsBodyState* bs = rb->physicsState_;
      PreStep(bs, dt);
      if (!bs->inWorld || rb->isKinematic || bs->wheels.empty()) continue;
      if (bs->wheelsResync) ResyncWheels(bs);
      UpdateSprungMass(bs);
    }
    ++poseVersion;  // kinematic bodies moved to their targets, teleports taken in
    ground.TakeBodies(bodies);
    const float gravityMagnitude = Physics::gravity().magnitude();
    for (WheelCollider* w : wheels) {
      if (!w->body_ || !w->body_->physicsState_ || !w->body_->physicsState_->inWorld || w->body_->isKinematic ||
          !w->isActiveAndEnabled()) {
        w->grounded_ = false;
        w->tyreForce_ = Vector3::zero();
        continue;
      }
      WheelSolver::Suspension(w, w->body_->physicsState_, ground, dt, gravityMagnitude);
    }
    // The tyres, once every suspension push is in.
    for (Rigidbody* rb : bodies) WheelSolver::Tyres(rb->physicsState_, dt, gravityMagnitude);
    MeshContactFilter::Take(bodies, ground);
    world->stepSimulation(dt, 0, dt);
    MeshContactFilter::End();
    for (Rigidbody* rb : bodies) PostStep(rb->physicsState_);
    ++poseVersion;
    sweep.Run(moving, bodies);
  }
};

// --- PhysicsWorld -----------------------------------------------------------

namespace {
// The engine's world once found: rays ask for it hundreds of times a frame.
PhysicsWorld* g_found = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() {
  if (g_found == this) g_found = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
  if (g_found) return *g_found;
  if (auto* w = Engine::Get().FindSystem<PhysicsWorld>()) return *(g_found = w);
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
  ++impl_->stateWrites;
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
  if (!c->physicsRegistered_) return;
  c->physicsRegistered_ = false;
  impl_->DestroyState(c);
  impl_->sweep.DropPairs(c);
  auto& v = impl_->colliders;
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  ++impl_->stateWrites;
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
    for (PhysicsColliderState* s : bs->boxes) impl_->sweep.DropPairs(s->collider);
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
  bs->wheelsResync = true;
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

void PhysicsWorld::InertiaChanged(Rigidbody* rb) {
  if (PhysicsBodyState* bs = rb->physicsState_) impl_->ApplyMassProps(bs);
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
  // Static solids through the world's tree (when the mask can meet any); the
  // bodies' boxes, a few dozen, tested directly.
  ray.skipBodies = true;
  if (impl_->StaticSolidsIn(layerMask)) impl_->world->rayTest(from, to, ray);
  impl_->RayBodies(ray);
  Collider* best = ray.collider;
  float bestDist = best ? ray.m_closestHitFraction * reach : reach;
  Vector3 bestNormal;
  bool normalOfRay = true;  // the solid's normal, normalised only when it is reported
  if (hitTriggers) {
    auto consider = [&](PhysicsColliderState* s) {
      if (!s->collider->isTrigger || !s->inWorld || !InMask(layerMask, s->collider->gameObject->layer)) return;
      float d;
      Vector3 n;
      if (RayBox(origin, dir, bestDist, s->current, d, n) && (!best || d < bestDist)) {
        best = s->collider;
        bestDist = d;
        bestNormal = n;
        normalOfRay = false;
      }
    };
    impl_->sweep.VisitAlongRay(origin, dir, bestDist, consider);
    for (PhysicsColliderState* s : impl_->moving) consider(s);
  }
  if (!best) return false;
  if (hit) {
    hit->collider = best;
    hit->rigidbody = best->physicsState_ ? best->physicsState_->body : nullptr;
    hit->distance = bestDist;
    hit->point = origin + dir * bestDist;
    hit->normal = normalOfRay ? FromBt(ray.normal).normalized() : bestNormal;
  }
  return true;
}

uint64_t PhysicsWorld::QueryVersion() {
  impl_->Sync();
  return impl_->poseVersion + impl_->stateWrites;
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::activeTriggerPairs() const { return static_cast<int>(impl_->sweep.active.size()); }
