#include "platform/TriggerSweep.h"

#include "platform/Mathf.h"

namespace {

// Four floats worked on lane by lane: each lane does exactly the operations
// the scalar code would, in the same order, so the answers are the same bits.
typedef float Lanes __attribute__((vector_size(16)));
typedef int32_t LaneMask __attribute__((vector_size(16)));

inline Lanes Abs(Lanes v) { return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(v) & 0x7fffffff); }
inline bool AnyOfThree(LaneMask m) { return (m[0] | m[1] | m[2]) != 0; }

// Separating-axis test of two oriented boxes: false when one of the fifteen
// axes separates them. The three axes that share an axis of a (or the three
// axes of b) are tried together, one per lane, b's axis j in lane j; the
// fourth lane never separates (its terms are zero, its bounds positive).
// Which axis separates first changes only how soon the answer comes.
bool BoxesOverlap(const PhysicsBox& a, const PhysicsBox& b) {
  const float eps = 1e-6f;
  const float ea0 = a.half.x, ea1 = a.half.y, ea2 = a.half.z;
  const float eb0 = b.half.x, eb1 = b.half.y, eb2 = b.half.z;
  const Vector3 d = b.center - a.center;
  // Row i of R takes b's axes into a's axis i; AbsR pads it against
  // near-parallel axes; t is the centres' offset along a's axes.
  const Lanes bx = {b.axis[0].x, b.axis[1].x, b.axis[2].x, 0.0f};
  const Lanes by = {b.axis[0].y, b.axis[1].y, b.axis[2].y, 0.0f};
  const Lanes bz = {b.axis[0].z, b.axis[1].z, b.axis[2].z, 0.0f};
  const Lanes R0 = a.axis[0].x * bx + a.axis[0].y * by + a.axis[0].z * bz;
  const Lanes R1 = a.axis[1].x * bx + a.axis[1].y * by + a.axis[1].z * bz;
  const Lanes R2 = a.axis[2].x * bx + a.axis[2].y * by + a.axis[2].z * bz;
  const Lanes A0 = Abs(R0) + eps, A1 = Abs(R1) + eps, A2 = Abs(R2) + eps;
  const float t0 = Vector3::Dot(d, a.axis[0]), t1 = Vector3::Dot(d, a.axis[1]), t2 = Vector3::Dot(d, a.axis[2]);
  // a's axes.
  if (std::fabs(t0) > ea0 + (eb0 * A0[0] + eb1 * A0[1] + eb2 * A0[2])) return false;
  if (std::fabs(t1) > ea1 + (eb0 * A1[0] + eb1 * A1[1] + eb2 * A1[2])) return false;
  if (std::fabs(t2) > ea2 + (eb0 * A2[0] + eb1 * A2[1] + eb2 * A2[2])) return false;
  // b's axes.
  const Lanes eb = {eb0, eb1, eb2, 0.0f};
  {
    const Lanes ra = ea0 * A0 + ea1 * A1 + ea2 * A2;
    const Lanes tj = t0 * R0 + t1 * R1 + t2 * R2;
    if (AnyOfThree(Abs(tj) > ra + eb)) return false;
  }
  // a's axis i crossed with b's axis j: with i1, i2 and j1, j2 the other two
  // indices in cyclic order, |t[i2] R[i1][j] - t[i1] R[i2][j]| against
  // ea[i1] AbsR[i2][j] + ea[i2] AbsR[i1][j] + eb[j1] AbsR[i][j2] + eb[j2] AbsR[i][j1].
  const Lanes eb1s = {eb1, eb2, eb0, 0.0f}, eb2s = {eb2, eb0, eb1, 0.0f};  // eb[j1], eb[j2]
  auto cross = [&](const Lanes& Ai, const Lanes& Ri1, const Lanes& Ri2, const Lanes& Ai1, const Lanes& Ai2, float ti1,
                   float ti2, float eai1, float eai2) {
    const Lanes j2 = {Ai[2], Ai[0], Ai[1], Ai[3]}, j1 = {Ai[1], Ai[2], Ai[0], Ai[3]};  // AbsR[i][j2], AbsR[i][j1]
    const Lanes ra = eai1 * Ai2 + eai2 * Ai1;
    const Lanes rb = eb1s * j2 + eb2s * j1;
    const Lanes tl = ti2 * Ri1 - ti1 * Ri2;
    return AnyOfThree(Abs(tl) > ra + rb);
  };
  return !(cross(A0, R1, R2, A1, A2, t1, t2, ea1, ea2) || cross(A1, R2, R0, A2, A0, t2, t0, ea2, ea0) ||
           cross(A2, R0, R1, A0, A1, t0, t1, ea0, ea1));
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

}  // namespace

TriggerSweep::TriggerSweep() {
  active.reserve(1024);
  current.reserve(1024);
  events.reserve(1024);
  sweepOrder_.reserve(512);
  passing_.reserve(512);
}

void TriggerSweep::AddStatic(PhysicsColliderState* s) {
  s->current.Bounds(s->boundsLo, s->boundsHi);
  int k = s->half.x <= s->half.y && s->half.x <= s->half.z ? 0 : (s->half.y <= s->half.z ? 1 : 2);
  s->thinAxis = s->current.axis[k];
  s->thinHalf = k == 0 ? s->half.x : (k == 1 ? s->half.y : s->half.z);
  s->leaf = boxTree.insert(btDbvtVolume::FromMM(ToBt(s->boundsLo), ToBt(s->boundsHi)), s);
  ++treeVersion;
}

void TriggerSweep::RemoveStatic(PhysicsColliderState* s) {
  if (s->leaf) {
    boxTree.remove(s->leaf);
    s->leaf = nullptr;
  }
  ++treeVersion;
}

void TriggerSweep::DropPairs(Collider* c) {
  active.erase(std::remove_if(active.begin(), active.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
               active.end());
}

void TriggerSweep::Clear() {
  active.clear();
  current.clear();
  events.clear();
  boxTree.clear();
  ++treeVersion;
}

inline bool TriggerSweep::SweptOverlap(const PhysicsColliderState* a, const PhysicsColliderState* b) const {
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

void TriggerSweep::Run(const std::vector<PhysicsColliderState*>& moving, const std::vector<Rigidbody*>& bodies) {
  // Poses after the step; a teleported body is not swept.
  const PhysicsBodyState* posed = nullptr;  // the body p and q are the pose of
  Vector3 p;
  Quaternion q;
  for (PhysicsColliderState* s : moving) {
    PhysicsBodyState* bs = s->bodyState;
    if (bs != posed) {
      // The pose the step just wrote, when it took one; the same computation otherwise.
      if (bs->endPoseTaken) {
        p = bs->endPosition;
        q = bs->endRotation;
      } else {
        ObjectPose(bs, p, q);
      }
      posed = bs;
    }
    PhysicsBox now;
    now.center = p + q * s->localCenter;
    now.rotation = q * s->localRotation;
    now.half = s->half;
    now.SetAxes();
    // The start pose's bounds are the last step's end bounds, unless the
    // body was teleported (then the sweep starts where it ends) or the box
    // was just built.
    Vector3 lo, hi, lo2, hi2;
    now.Bounds(lo2, hi2);
    if (bs->teleported) {
      s->previous = now;
      lo = lo2;
      hi = hi2;
    } else {
      s->previous = s->current;
      if (s->currentBoundsKnown) {
        lo = s->currentLo;
        hi = s->currentHi;
      } else {
        s->previous.Bounds(lo, hi);
      }
    }
    s->current = now;
    s->currentLo = lo2;
    s->currentHi = hi2;
    s->currentBoundsKnown = true;
    s->travel = Travel(s->previous, s->current);
    s->boundsLo = {std::min(lo.x, lo2.x), std::min(lo.y, lo2.y), std::min(lo.z, lo2.z)};
    s->boundsHi = {std::max(hi.x, hi2.x), std::max(hi.y, hi2.y), std::max(hi.z, hi2.z)};
  }
  for (Rigidbody* rb : bodies) rb->physicsState_->teleported = false;

  current.clear();
  const float pad = 16.0f;  // metres around a mover's swept bounds: fewer tree walks for a slightly longer list
  for (size_t i = 0; i < moving.size(); ++i) {
    PhysicsColliderState* a = moving[i];
    const int la = a->collider->gameObject->layer;
    const Vector3 lo = a->boundsLo, hi = a->boundsHi;
    const bool aTrigger = a->collider->isTrigger;
    if (a->nearbyVersion != treeVersion || a->nearbyForTrigger != aTrigger || lo.x < a->nearbyLo.x ||
        lo.y < a->nearbyLo.y || lo.z < a->nearbyLo.z || hi.x > a->nearbyHi.x || hi.y > a->nearbyHi.y ||
        hi.z > a->nearbyHi.z) {
      a->nearbyLo = lo - Vector3(pad, pad, pad);
      a->nearbyHi = hi + Vector3(pad, pad, pad);
      a->nearbyVersion = treeVersion;
      a->nearbyForTrigger = aTrigger;
      a->found.clear();
      // In the tree's order: the pairs found are sorted below.
      CollectOverlaps(boxTree.m_root, btDbvtVolume::FromMM(ToBt(a->nearbyLo), ToBt(a->nearbyHi)), a->found);
      a->nearby.clear();
      a->nearbyGroups.clear();
      constexpr int G = PhysicsColliderState::nearbyGroup;
      for (PhysicsColliderState* b : a->found) {
        // Two solid boxes never make a pair.
        if (!aTrigger && !b->builtTrigger) continue;
        const size_t k = a->nearby.size();
        if (k % 4 == 0) a->nearbyGroups.resize(a->nearbyGroups.size() + G, 0.0f);
        float* g = a->nearbyGroups.data() + k / 4 * G + k % 4;
        const float v[G / 4] = {b->boundsLo.x, b->boundsHi.x, b->boundsLo.z, b->boundsHi.z,
                                b->boundsLo.y, b->boundsHi.y, b->thinAxis.x,  b->thinAxis.y,
                                b->thinAxis.z, Vector3::Dot(b->current.center, b->thinAxis), b->thinHalf};
        for (int f = 0; f < G / 4; ++f) g[4 * f] = v[f];
        a->nearby.push_back(b);
      }
      if (passing_.size() < a->nearbyGroups.size() / (G / 4)) passing_.resize(a->nearbyGroups.size() / (G / 4));
    }
    // The bounds test and the slab test (wholly on one side of the static
    // box's thinnest slab over the whole sweep), four entries at a time: the
    // indices of the entries that pass both go to passing_, in order (the
    // padding past the last entry may pass too, and is cut off).
    const uint32_t count = static_cast<uint32_t>(a->nearby.size());
    uint32_t* pass = passing_.data();
    uint32_t passed = 0;
    {
      auto splat = [](float f) { return Lanes{f, f, f, f}; };
      const Lanes lx = splat(lo.x), hx = splat(hi.x), lz = splat(lo.z), hz = splat(hi.z), ly = splat(lo.y),
                  hy = splat(hi.y);
      const Vector3 c0 = a->previous.center, c1 = a->current.center;
      const Lanes c0x = splat(c0.x), c0y = splat(c0.y), c0z = splat(c0.z);
      const Lanes c1x = splat(c1.x), c1y = splat(c1.y), c1z = splat(c1.z);
      const Lanes radius = splat(a->half.magnitude());
      const float* g = a->nearbyGroups.data();
      for (uint32_t base = 0; base < count; base += 4, g += PhysicsColliderState::nearbyGroup) {
        Lanes v[11];
        __builtin_memcpy(v, g, sizeof(v));
        const LaneMask outside =
            (v[0] > hx) | (v[1] < lx) | (v[2] > hz) | (v[3] < lz) | (v[4] > hy) | (v[5] < ly);
        // Each lane as the scalar Vector3::Dot(centre, axis) - offset.
        const Lanes d0 = c0x * v[6] + c0y * v[7] + c0z * v[8] - v[9];
        const Lanes d1 = c1x * v[6] + c1y * v[7] + c1z * v[8] - v[9];
        const Lanes reach = v[10] + radius;
        const LaneMask beside = ((d0 > reach) & (d1 > reach)) | ((d0 < -reach) & (d1 < -reach));
        const LaneMask out = outside | beside;
        for (int j = 0; j < 4; ++j) {
          pass[passed] = base + static_cast<uint32_t>(j);
          passed += static_cast<uint32_t>(1 + out[j]);
        }
      }
      while (passed > 0 && pass[passed - 1] >= count) --passed;
    }
    for (uint32_t k = 0; k < passed; ++k) {
      PhysicsColliderState* b = a->nearby[pass[k]];
      if (!LayersMeet(la, b->collider->gameObject->layer)) continue;
      if (SweptOverlap(a, b)) AddPair(a->collider, b->collider);
    }
  }

  // Boxes of two bodies: only boxes whose swept x extents meet can overlap,
  // found by a sweep along x over the boxes sorted by their low x. The order
  // is last step's, which an insertion sort puts right in a few moves.
  const size_t m = moving.size();
  if (sweepOrder_.size() != m) {
    sweepOrder_.resize(m);
    for (size_t k = 0; k < m; ++k) sweepOrder_[k].index = static_cast<uint32_t>(k);
  }
  bool numbers = true;  // no bound is NaN: the sweep's order means something
  for (SweepEntry& e : sweepOrder_) {
    const PhysicsColliderState* s = moving[e.index];
    e.lo = s->boundsLo.x;
    e.hi = s->boundsHi.x;
    numbers = numbers && e.lo <= e.hi;
  }
  if (numbers) {
    for (size_t k = 1; k < m; ++k) {
      const SweepEntry e = sweepOrder_[k];
      size_t at = k;
      for (; at > 0 && sweepOrder_[at - 1].lo > e.lo; --at) sweepOrder_[at] = sweepOrder_[at - 1];
      sweepOrder_[at] = e;
    }
    for (size_t first = 0; first < m; ++first) {
      const SweepEntry& e = sweepOrder_[first];
      for (size_t next = first + 1; next < m && sweepOrder_[next].lo <= e.hi; ++next) {
        const uint32_t i = std::min(e.index, sweepOrder_[next].index), j = std::max(e.index, sweepOrder_[next].index);
        TestMovers(moving[i], moving[j]);
      }
    }
  } else {
    for (size_t i = 0; i < m; ++i)
      for (size_t j = i + 1; j < m; ++j) TestMovers(moving[i], moving[j]);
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

void TriggerSweep::TestMovers(PhysicsColliderState* a, PhysicsColliderState* b) {
  if (b->bodyState == a->bodyState) return;
  if (!a->collider->isTrigger && !b->collider->isTrigger) return;
  const Vector3 lo = a->boundsLo, hi = a->boundsHi;
  if (b->boundsLo.x > hi.x || b->boundsHi.x < lo.x || b->boundsLo.z > hi.z || b->boundsHi.z < lo.z ||
      b->boundsLo.y > hi.y || b->boundsHi.y < lo.y)
    return;
  if (!LayersMeet(a->collider->gameObject->layer, b->collider->gameObject->layer)) return;
  if (SweptOverlap(a, b)) AddPair(a->collider, b->collider);
}

void TriggerSweep::Dispatch(Event e, Collider* self, Collider* other) {
  // Only components whose class overrides the event's hook hear it (the
  // others' handlers are Component's empty ones): most pairs reach no one.
  const uint8_t hook = e == Event::Enter  ? Component::kHookTriggerEnter
                       : e == Event::Stay ? Component::kHookTriggerStay
                                          : Component::kHookTriggerExit;
  GameObject* own = self->gameObject;
  const PhysicsColliderState* s = self->physicsState_;
  GameObject* carrier = s && s->body && s->body->gameObject != own ? s->body->gameObject : nullptr;
  if (!((own->engineTriggerHooks() | (carrier ? carrier->engineTriggerHooks() : 0)) & hook)) return;
  // A handler earlier in this dispatch may have switched either side off.
  if (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
  auto send = [e, hook, other](GameObject* go) {
    if (!(go->engineTriggerHooks() & hook) || !go->activeInHierarchy()) return;
    // By index: a handler may add components, which hear this event too.
    const auto& comps = go->components();
    for (size_t k = 0; k < comps.size(); ++k) {
      Component* c = comps[k].get();
      if (!(c->engineHooks_ & hook) || c->engineDestroyed_) continue;
      switch (e) {
        case Event::Enter: c->OnTriggerEnter(*other); break;
        case Event::Stay: c->OnTriggerStay(*other); break;
        case Event::Exit: c->OnTriggerExit(*other); break;
      }
    }
  };
  send(own);
  // The body's object, looked up again: the first send's handlers ran.
  s = self->physicsState_;
  if (s && s->body && s->body->gameObject != own) send(s->body->gameObject);
}
