#pragma once

// Spares the collision library its box-against-mesh search for pairs that
// cannot touch this step. Shared by the platform's physics sources only.

#include <cstdint>
#include <vector>

#include "platform/PhysicsBackend.h"

class PhysicsGround;

// A car's box and a static mesh (a track's ground or barriers) overlap in the
// broadphase nearly all the time, and the library then walks the mesh's tree
// for triangles near the box, which are almost never there. Before each step
// the filter finds, from the wheels' merged triangle grid, the meshes with a
// triangle near each body's boxes; the pair of a body and any other mesh is
// left out of that step's contact search when leaving it out changes nothing:
// the pair already has its per-box state, none of it holds a contact point,
// and every box's bounds lie well within the mesh's (so the library would
// keep that state). Whatever the library would have found is then exactly
// nothing, and contacts, their order and the solver's answers stay the same.
class MeshContactFilter {
 public:
  // Takes each body's box bounds and its nearby meshes for the step to come.
  static void Take(const std::vector<Rigidbody*>& bodies, const PhysicsGround& ground);
  // Installed as the dispatcher's near callback.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  // Between Take and End the callback may leave pairs out; outside, it never does.
  static void End();
  // Off: every pair goes to the library's search (for tests that compare both ways).
  static bool enabled;

 private:
  static bool Skip(const btBroadphasePair& pair);
};
