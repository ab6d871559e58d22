#pragma once

// Trigger overlaps of the physics world: the tree of static boxes, the sweep
// of every moving box across the step, the pairs that overlap and their
// enter, stay and exit events. Shared by the platform's physics sources only
// (it sees Bullet's types through PhysicsBackend.h).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/PhysicsBackend.h"

class TriggerSweep {
 public:
  struct Pair {
    uint64_t ka, kb;  // registration orders, ka < kb
    Collider* a;
    Collider* b;
    bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
    bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
  };
  enum class Event { Enter, Stay, Exit };
  struct Pending {
    Event e;
    Collider* a;
    Collider* b;
  };

  btDbvt boxTree;             // static boxes that take part in trigger overlaps
  uint64_t treeVersion = 1;   // bumped whenever a static box comes or goes
  std::vector<Pair> active;   // overlapping after the last step, sorted
  std::vector<Pair> current;  // found this step
  std::vector<Pending> events;

  TriggerSweep();

  // A static box that takes part in overlaps comes into the world or leaves it.
  void AddStatic(PhysicsColliderState* s);
  void RemoveStatic(PhysicsColliderState* s);
  // Forgets the pairs a collider is in, without events.
  void DropPairs(Collider* c);
  void Clear();

  // After the world integrated: takes every moving box's pose (a teleported
  // body's box is not swept), finds the overlapping pairs and sends the events.
  void Run(const std::vector<PhysicsColliderState*>& moving, const std::vector<Rigidbody*>& bodies);

  // Calls f(state) for every static box whose tree node the segment from o
  // along unit d for len metres meets (no scratch memory).
  template <class F>
  void VisitAlongRay(const Vector3& o, const Vector3& d, float len, F& f) const {
    VisitAlongRay(boxTree.m_root, o, d, len, f);
  }

 private:
  // A moving box's place in the sweep along x: the x extent of its swept bounds.
  struct SweepEntry {
    float lo, hi;
    uint32_t index;  // in the moving list
  };
  std::vector<SweepEntry> sweepOrder_;  // moving boxes by lo, kept from step to step (nearly sorted)
  std::vector<uint32_t> passing_;       // scratch: a mover's nearby entries that pass the bounds test

  // The pair tests of two moving boxes, a before b in the moving list.
  void TestMovers(PhysicsColliderState* a, PhysicsColliderState* b);
  void AddPair(Collider* x, Collider* y) {
    if (x->physicsOrder_ < y->physicsOrder_)
      current.push_back({x->physicsOrder_, y->physicsOrder_, x, y});
    else
      current.push_back({y->physicsOrder_, x->physicsOrder_, y, x});
  }
  bool SweptOverlap(const PhysicsColliderState* a, const PhysicsColliderState* b) const;
  void Dispatch(Event e, Collider* self, Collider* other);

  static bool SegmentMeetsBox(const Vector3& o, const Vector3& d, float len, const btDbvtVolume& v) {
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
  static void VisitAlongRay(const btDbvtNode* n, const Vector3& o, const Vector3& d, float len, F& f) {
    if (!n || !SegmentMeetsBox(o, d, len, n->volume)) return;
    if (n->isleaf()) {
      f(static_cast<PhysicsColliderState*>(n->data));
      return;
    }
    VisitAlongRay(n->childs[0], o, d, len, f);
    VisitAlongRay(n->childs[1], o, d, len, f);
  }
};
