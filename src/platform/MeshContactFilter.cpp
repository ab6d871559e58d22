#include "platform/MeshContactFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/PhysicsGround.h"

namespace {
uint64_t g_step = 0;       // the step being taken; 0: between steps, nothing left out
uint64_t g_lastStep = 0;   // the last step number handed out
btManifoldArray g_manifolds;  // scratch for a pair's contact manifolds
// Metres added to the library's own reach, far more than the rounding of
// coordinates a few kilometres from the origin.
constexpr btScalar kPad = 0.01f;

bool Overlap(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1, btScalar pad) {
  for (int k = 0; k < 3; ++k)
    if (lo0[k] > hi1[k] + pad || lo1[k] > hi0[k] + pad) return false;
  return true;
}
}  // namespace

bool MeshContactFilter::enabled = true;

void MeshContactFilter::Take(const std::vector<Rigidbody*>& bodies, const PhysicsGround& ground) {
  if (g_manifolds.capacity() < 16) g_manifolds.reserve(16);
  g_step = ++g_lastStep;
  // The library looks for triangles within the mesh's margin of a box's bounds.
  const btScalar reach = ground.meshMargin + kPad;
  const TriangleGrid& grid = ground.merged;
  for (Rigidbody* rb : bodies) {
    PhysicsBodyState* bs = rb->physicsState_;
    if (!bs || !bs->inWorld || bs->children.empty() || !bs->body->getBroadphaseHandle()) continue;
    const int n = bs->compound->getNumChildShapes();
    if (static_cast<int>(bs->childLo.size()) != n) {
      bs->childLo.resize(static_cast<size_t>(n));
      bs->childHi.resize(static_cast<size_t>(n));
    }
    bs->nearMeshes.clear();
    if (bs->nearMeshes.capacity() < 16) bs->nearMeshes.reserve(16);  // once: the list never allocates in a race
    bs->nearStep = g_step;
    // Each box's bounds, taken as the library takes them in its search.
    const btTransform& tr = bs->body->getWorldTransform();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (int i = 0; i < n; ++i) {
      bs->compound->getChildShape(i)->getAabb(tr * bs->compound->getChildTransform(i), bs->childLo[i], bs->childHi[i]);
      lo.setMin(bs->childLo[i]);
      hi.setMax(bs->childHi[i]);
    }
    if (grid.tris.empty()) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor((lo.x() - reach - grid.minX) * grid.invCell)));
    const int x1 = std::min(grid.nx - 1, static_cast<int>(std::floor((hi.x() + reach - grid.minX) * grid.invCell)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo.z() - reach - grid.minZ) * grid.invCell)));
    const int z1 = std::min(grid.nz - 1, static_cast<int>(std::floor((hi.z() + reach - grid.minZ) * grid.invCell)));
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const size_t c = static_cast<size_t>(z) * grid.nx + x;
        // (The same sums as the triangle bounds below: the cell's bounds hold them.)
        const PhysicsGround::CellHeights& heights = ground.mergedCellY[c];
        if (heights.hi < lo.y() - reach || heights.lo > hi.y() + reach) continue;
        for (uint32_t k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k) {
          const uint32_t t = grid.items[k];
          const PhysicsColliderState* mesh = ground.staticMeshes[ground.mergedOwner[t]];
          if (std::find(bs->nearMeshes.begin(), bs->nearMeshes.end(), mesh) != bs->nearMeshes.end()) continue;
          const TriangleGrid::Tri& tri = grid.tris[t];
          const Vector3 b = tri.v0 + tri.e1, cc = tri.v0 + tri.e2;
          const btVector3 tLo(std::min({tri.v0.x, b.x, cc.x}), std::min({tri.v0.y, b.y, cc.y}), std::min({tri.v0.z, b.z, cc.z}));
          const btVector3 tHi(std::max({tri.v0.x, b.x, cc.x}), std::max({tri.v0.y, b.y, cc.y}), std::max({tri.v0.z, b.z, cc.z}));
          for (int i = 0; i < n; ++i)
            if (Overlap(bs->childLo[i], bs->childHi[i], tLo, tHi, reach)) {
              bs->nearMeshes.push_back(mesh);
              break;
            }
        }
      }
  }
}

void MeshContactFilter::End() { g_step = 0; }

bool MeshContactFilter::Skip(const btBroadphasePair& pair) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getUserIndex() != kBody) std::swap(a, b);
  if (a->getUserIndex() != kBody || b->getUserIndex() != kStaticCollider) return false;
  const auto* bs = static_cast<const PhysicsBodyState*>(a->getUserPointer());
  const auto* mesh = static_cast<const PhysicsColliderState*>(b->getUserPointer());
  if (!mesh->mesh || bs->nearStep != g_step || a->getCollisionShape() != bs->compound.get()) return false;
  if (std::find(bs->nearMeshes.begin(), bs->nearMeshes.end(), mesh) != bs->nearMeshes.end()) return false;
  const int n = bs->compound->getNumChildShapes();
  if (static_cast<int>(bs->childLo.size()) != n) return false;
  // Every box well within the mesh's bounds: the library keeps each box's pair state.
  for (int i = 0; i < n; ++i)
    if (!Overlap(bs->childLo[i], bs->childHi[i], mesh->meshLo, mesh->meshHi, -kPad)) return false;
  // A state for every box, none holding a contact point.
  g_manifolds.resize(0);
  pair.m_algorithm->getAllContactManifolds(g_manifolds);
  if (g_manifolds.size() != n) return false;
  for (int m = 0; m < g_manifolds.size(); ++m)
    if (g_manifolds[m]->getNumContacts() != 0) return false;
  return true;
}

void MeshContactFilter::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (g_step != 0 && enabled && pair.m_algorithm && Skip(pair)) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
