#include "platform/TriggerSweep.h"

#include "platform/Mathf.h"

namespace {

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

void TriggerSweep::Dispatch(Event e, Collider* self, Collider* other) {
  // A handler earlier in this dispatch may have switched either side off.
  if (!self->isActiveAndEnabled() || !other->isActiveAndEnabled()) return;
  auto send = [e, other](GameObject* go) {
    if (!go->activeInHierarchy()) return;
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
