/*
 * Answers ray queries against what wheels stand on and supplies the ray callback and box test that
 * the world's own raycasts use. Static triangles are bucketed into x–z grids, so a short segment
 * reads only the cells under it. TakeBodies runs once per step: it merges the static meshes into
 * one grid when their version has changed, then records the bodies' bounds and which of them lie
 * near each other. Cast reads that snapshot, trying meshes, then static boxes, then bodies, while
 * one shrinking fraction lets each stage accept only what the earlier ones left open. The snapshot
 * holds raw pointers and indices into staticMeshes, so it has to be retaken after either list
 * changes and before the next Cast.
 */
#include "platform/PhysicsGround.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/BoxCollider.h"

bool ClosestRay::needsCollision(btBroadphaseProxy* proxy) const {
  auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (obj == skip) return false;
  if (skipBodies && obj->getUserIndex() == kBody) return false;
  // Bodies are filtered per child in addSingleResult.
  if (obj->getUserIndex() == kStaticCollider) return InMask(mask, LayerOf(obj));
  return true;
}

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  // For a compound shape Bullet passes the child's index in m_triangleIndex, and that picks which
  // of the body's colliders was hit.
  int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
  Collider* c = ColliderOf(r.m_collisionObject, child);
  // Returning the fraction unchanged leaves the ray at its present length, so a masked-out child
  // does not hide a farther one that the mask accepts.
  if (!c || !InMask(mask, c->gameObject->layer)) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  collider = c;
  normal = normalInWorldSpace ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return r.m_hitFraction;
}

// Slab test: each axis narrows the interval [tmin, tmax] in which the ray is between that pair of
// faces, and the last axis to raise tmin is the face entered. With the centre 5 ahead along an
// axis, half size 1 and dir along +axis, t1 = 6 and t2 = 4 are swapped, giving dist 4 and a normal
// of −axis. dist is in units of dir's length, and dist and normal are written only on a hit.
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
      // Since tmax starts at maxDist, this also drops boxes that begin beyond the ray's end, not
      // only those missed sideways.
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

// --- the triangle grid of a static mesh --------------------------------------

void TriangleGrid::Build(const std::vector<btVector3>& verts, const std::vector<int>& indices) {
  // Every index has to be within verts, as none is checked here; one or two indices left over
  // after the last full triple are ignored.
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
  Bucket(std::clamp(std::sqrt(area / static_cast<float>(std::max<size_t>(n, 1))), 0.5f, 64.0f));
}

// Lays the grid out as a counting sort: one pass counts triangles per cell, a running sum turns
// the counts into start offsets, and a second pass writes the indices. Cell c's triangles are
// items[cellStart[c]] up to, but not including, items[cellStart[c + 1]]. Bounds are taken from
// tris, so it can be run again whenever tris is refilled.
void TriangleGrid::Bucket(float cellSize) {
  float loX = 1e30f, loZ = 1e30f, hiX = -1e30f, hiZ = -1e30f;
  for (const Tri& t : tris) {
    const Vector3 b = t.v0 + t.e1, c = t.v0 + t.e2;
    loX = std::min({loX, t.v0.x, b.x, c.x});
    hiX = std::max({hiX, t.v0.x, b.x, c.x});
    loZ = std::min({loZ, t.v0.z, b.z, c.z});
    hiZ = std::max({hiZ, t.v0.z, b.z, c.z});
  }
  // Without this the untouched ±1e30 limits would reach the size computation; zeros give a single
  // empty cell.
  if (tris.empty()) loX = hiX = loZ = hiZ = 0.0f;
  // The requested size is a minimum, doubled until the grid has at most about four million cells.
  // At 2 m, a 10 km square would need 25 million; 4 m still needs 6.25 million, so it ends at 8 m.
  cell = cellSize;
  while ((hiX - loX) / cell * (hiZ - loZ) / cell > 4e6f) cell *= 2.0f;
  invCell = 1.0f / cell;
  minX = loX;
  minZ = loZ;
  // The extra cell gives points exactly on the far edge a place: 10 m of 2 m cells yields 6
  // columns, and x = 10 falls in column 5.
  nx = std::max(1, static_cast<int>(std::ceil((hiX - loX) * invCell)) + 1);
  nz = std::max(1, static_cast<int>(std::ceil((hiZ - loZ) * invCell)) + 1);
  auto range = [this](const Tri& t, int& x0, int& x1, int& z0, int& z1) {
    Vector3 b = t.v0 + t.e1, c = t.v0 + t.e2;
    x0 = std::clamp(static_cast<int>((std::min({t.v0.x, b.x, c.x}) - minX) * invCell), 0, nx - 1);
    x1 = std::clamp(static_cast<int>((std::max({t.v0.x, b.x, c.x}) - minX) * invCell), 0, nx - 1);
    z0 = std::clamp(static_cast<int>((std::min({t.v0.z, b.z, c.z}) - minZ) * invCell), 0, nz - 1);
    z1 = std::clamp(static_cast<int>((std::max({t.v0.z, b.z, c.z}) - minZ) * invCell), 0, nz - 1);
  };
  // Whether the triangle seen from above meets the cell (widened by 1 cm, far
  // more than rounding): a long thin triangle across a grid's diagonal stays
  // out of the cells of its bounds that it does not cover. Triangles standing
  // on edge keep every cell of their bounds.
  auto covers = [this](const Tri& t, int x, int z) {
    const float pad = 0.01f;
    const float cx0 = minX + x * cell - pad, cx1 = minX + (x + 1) * cell + pad;
    const float cz0 = minZ + z * cell - pad, cz1 = minZ + (z + 1) * cell + pad;
    const float area = t.e1.x * t.e2.z - t.e1.z * t.e2.x;
    // area is twice the triangle's area seen from above. Near zero its sign, which tells the inner
    // side of the edges, means nothing, so the edge tests are skipped.
    if (std::fabs(area) < 1e-4f) return true;
    // Makes the inner side of every edge positive whichever way the triangle winds.
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    const Vector3 b = t.v0 + t.e1, c = t.v0 + t.e2;
    const Vector3* corners[3] = {&t.v0, &b, &c};
    for (int k = 0; k < 3; ++k) {
      const Vector3& p = *corners[k];
      const Vector3& q = *corners[(k + 1) % 3];
      const float ex = q.x - p.x, ez = q.z - p.z;
      // The most inward corner of the cell for this edge.
      const float px = ez * sign < 0.0f ? cx1 : cx0;  // d(side)/dx = -ez·sign
      const float pz = ex * sign > 0.0f ? cz1 : cz0;  // d(side)/dz = ex·sign
      // If even the corner lying farthest inward is outside this edge, the whole cell is outside
      // the triangle.
      if ((ex * (pz - p.z) - ez * (px - p.x)) * sign < 0.0f) return false;
    }
    return true;
  };
  // Counts for cell c go into slot c + 1, so that the running sum leaves each cell's start in its
  // own slot. Counts of 2, 0 and 3 are stored as {0, 2, 0, 3} and become {0, 2, 2, 5}.
  cellStart.assign(static_cast<size_t>(nx) * nz + 1, 0);
  for (const Tri& t : tris) {
    int x0, x1, z0, z1;
    range(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        if (covers(t, x, z)) ++cellStart[static_cast<size_t>(z) * nx + x + 1];
  }
  for (size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
  items.resize(cellStart.back());
  // Separate write positions, because advancing cellStart itself would destroy the offsets that
  // look-ups need.
  std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
  // This pass has to select exactly the cells the counting pass did, or writes would spill into a
  // neighbour's range. Going through tris in order also leaves each cell's list in ascending
  // triangle index.
  for (size_t i = 0; i < tris.size(); ++i) {
    int x0, x1, z0, z1;
    range(tris[i], x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        if (covers(tris[i], x, z)) items[fill[static_cast<size_t>(z) * nx + x]++] = static_cast<uint32_t>(i);
  }
}

// Finds the nearest triangle crossed by from + t·delta. tBest is both input and output: only
// crossings with t below the caller's value count, and it and normal change only on a hit. The
// normal is not normalised.
bool TriangleGrid::Segment(const Vector3& from, const Vector3& delta, float& tBest, Vector3& normal) const {
  if (tris.empty()) return false;
  Vector3 to = from + delta;
  // floor rather than a plain cast, which would round −0.5 up to column 0 and hide that a segment
  // lies wholly before the grid.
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
  // Visits every cell of the segment's x–z bounds, not just those it passes through, which is
  // cheap for short segments. A triangle listed in several cells may be tested again, but its
  // equal t is then refused.
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      size_t c = static_cast<size_t>(z) * nx + x;
      for (uint32_t k = cellStart[c]; k < cellStart[c + 1]; ++k) {
        const Tri& tr = tris[items[k]];
        Vector3 p = Vector3::Cross(delta, tr.e2);
        float det = Vector3::Dot(tr.e1, p);
        // A determinant near zero means the segment runs parallel to the triangle or the triangle
        // has no area.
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
        // Triangles are hit from both sides, so the normal is turned to face back along the
        // segment.
        if (Vector3::Dot(normal, delta) > 0.0f) normal = -normal;
        found = true;
      }
    }
  return found;
}

// --- the wheels' ground ------------------------------------------------------

namespace {
// Side of the merged grid's cells, metres: a wheel's ray looks into one or
// two cells holding a few triangles each.
constexpr float kMergedCell = 2.0f;
}  // namespace

void PhysicsGround::TakeBodies(const std::vector<Rigidbody*>& bodies) {
  // Merging every mesh is costly, so it is repeated only after staticMeshes has changed. Meshes
  // are appended in list order, which lets mergedOwner settle ties by list position.
  if (mergedVersion != meshesVersion) {
    mergedVersion = meshesVersion;
    merged.tris.clear();
    mergedOwner.clear();
    for (size_t m = 0; m < staticMeshes.size(); ++m)
      for (const TriangleGrid::Tri& t : staticMeshes[m]->grid.tris) {
        merged.tris.push_back(t);
        mergedOwner.push_back(static_cast<uint32_t>(m));
      }
    merged.Bucket(kMergedCell);
    meshMargin = 0.0f;
    for (const PhysicsColliderState* m : staticMeshes) meshMargin = std::max(meshMargin, static_cast<float>(m->shape->getMargin()));
    const size_t cells = merged.cellStart.empty() ? 0 : merged.cellStart.size() - 1;
    mergedCellY.assign(cells, {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
    // Heights come from whole triangles, not from the part inside the cell, so a cell's range may
    // be wider than its own ground but never narrower.
    for (size_t c = 0; c < cells; ++c)
      for (uint32_t k = merged.cellStart[c]; k < merged.cellStart[c + 1]; ++k) {
        const TriangleGrid::Tri& t = merged.tris[merged.items[k]];
        const float b = t.v0.y + t.e1.y, d = t.v0.y + t.e2.y;
        mergedCellY[c].lo = std::min({mergedCellY[c].lo, t.v0.y, b, d});
        mergedCellY[c].hi = std::max({mergedCellY[c].hi, t.v0.y, b, d});
      }
  }
  bodyBounds.clear();
  for (Rigidbody* rb : bodies) {
    PhysicsBodyState* bs = rb->physicsState_;
    // Reset before the checks below, so a body left out this step does not keep an index from an
    // earlier one.
    bs->groundIndex = -1;
    if (!bs->inWorld || bs->children.empty() || !bs->body->getBroadphaseHandle()) continue;
    const btBroadphaseProxy* p = bs->body->getBroadphaseHandle();
    bs->groundIndex = static_cast<int>(bodyBounds.size());
    bodyBounds.push_back({p->m_aabbMin, p->m_aabbMax, bs});
  }
  // Same layout as the grid: entry i's neighbours are nearList[nearStart[i]] up to nearStart[i +
  // 1]. Only entry i's bounds are widened, so with a 2 m pad a body 1.5 m away is listed and one
  // 2.5 m away is not.
  nearStart.clear();
  nearList.clear();
  const btVector3 pad(kNearPad, kNearPad, kNearPad);
  for (size_t i = 0; i < bodyBounds.size(); ++i) {
    nearStart.push_back(static_cast<uint32_t>(nearList.size()));
    const btVector3 lo = bodyBounds[i].lo - pad, hi = bodyBounds[i].hi + pad;
    for (size_t j = 0; j < bodyBounds.size(); ++j) {
      const BodyBounds& o = bodyBounds[j];
      if (j == i || o.lo.x() > hi.x() || o.hi.x() < lo.x() || o.lo.z() > hi.z() || o.hi.z() < lo.z() ||
          o.lo.y() > hi.y() || o.hi.y() < lo.y())
        continue;
      nearList.push_back(static_cast<uint32_t>(j));
    }
  }
  // The closing offset gives the last body an end to its range, as Cast reads nearStart[i + 1].
  nearStart.push_back(static_cast<uint32_t>(nearList.size()));
}

void PhysicsGround::Cast(const Vector3& from, const Vector3& delta, const btCollisionObject* self, int mask,
                         GroundRay& out) const {
  out = GroundRay{};
  float best = 1.0f;
  // The nearest crossing over every mesh; at equal distance the mesh listed
  // first keeps it, and within one mesh the triangle met first.
  if (!merged.tris.empty()) {
    const TriangleGrid& g = merged;
    const Vector3 to = from + delta;
    int x0 = static_cast<int>(std::floor((std::min(from.x, to.x) - g.minX) * g.invCell));
    int x1 = static_cast<int>(std::floor((std::max(from.x, to.x) - g.minX) * g.invCell));
    int z0 = static_cast<int>(std::floor((std::min(from.z, to.z) - g.minZ) * g.invCell));
    int z1 = static_cast<int>(std::floor((std::max(from.z, to.z) - g.minZ) * g.invCell));
    if (!(x1 < 0 || z1 < 0 || x0 >= g.nx || z0 >= g.nz)) {
      x0 = std::max(x0, 0);
      z0 = std::max(z0, 0);
      x1 = std::min(x1, g.nx - 1);
      z1 = std::min(z1, g.nz - 1);
      uint32_t bestMesh = 0;
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
          const size_t c = static_cast<size_t>(z) * g.nx + x;
          for (uint32_t k = g.cellStart[c]; k < g.cellStart[c + 1]; ++k) {
            const uint32_t i = g.items[k];
            const TriangleGrid::Tri& tr = g.tris[i];
            // Every test worked out and then taken together: a ray meets one
            // or two of a cell's few triangles, and branching on each test in
            // turn mostly guesses wrong.
            const Vector3 p = Vector3::Cross(delta, tr.e2);
            const float det = Vector3::Dot(tr.e1, p);
            // det may be zero here; the infinities or NaNs that follow do no harm, because the det
            // test in crosses rejects the triangle.
            const float inv = 1.0f / det;
            const Vector3 sv = from - tr.v0;
            const float u = Vector3::Dot(sv, p) * inv;
            const Vector3 q = Vector3::Cross(sv, tr.e1);
            const float v = Vector3::Dot(delta, q) * inv;
            const float t = Vector3::Dot(tr.e2, q) * inv;
            const bool crosses = !(std::fabs(det) < 1e-12f) & !(u < 0.0f) & !(u > 1.0f) & !(v < 0.0f) &
                                 !(u + v > 1.0f) & !(t < 0.0f) & !(t > best);
            if (!crosses) continue;
            const uint32_t m = mergedOwner[i];
            // Ties pass the test above so that they can be settled here: an equal t wins only for
            // a mesh earlier in the list. With nothing hit yet, best is 1, so a crossing exactly
            // at the segment's end does not count.
            if (t == best && (!out.collider || m >= bestMesh)) continue;
            PhysicsColliderState* s = staticMeshes[m];
            // Checked before best is lowered, so a masked-out mesh cannot hide ground behind it.
            if (!InMask(mask, s->collider->gameObject->layer)) continue;
            best = t;
            bestMesh = m;
            Vector3 n = Vector3::Cross(tr.e1, tr.e2);
            if (Vector3::Dot(n, delta) > 0.0f) n = -n;
            out.collider = s->collider;
            out.normal = n;
            out.body = nullptr;
          }
        }
    }
  }
  // (The segment's length and direction only for the static boxes, when there are any.)
  const float len = staticSolidBoxes.empty() ? 0.0f : delta.magnitude();
  // RayBox is given a unit direction and so works in metres: best * len converts the limit on the
  // way in, and d / len turns the result back into a fraction. For a zero-length segment dir is
  // zero and RayBox reports no hit, so that division is not reached.
  const Vector3 dir = staticSolidBoxes.empty() ? Vector3::zero() : delta / std::max(len, 1e-6f);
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
  // A ray that stays near its own body looks only at the bodies near it; any
  // other at all of them, in the same order.
  const PhysicsBodyState* own =
      self && self->getUserIndex() == kBody ? static_cast<const PhysicsBodyState*>(self->getUserPointer()) : nullptr;
  size_t k0 = 0, k1 = bodyBounds.size();
  bool nearOnly = false;
  // The stored index counts only if that entry still belongs to this body; otherwise the ray falls
  // back to the full list.
  if (own && own->groundIndex >= 0 && static_cast<size_t>(own->groundIndex) < bodyBounds.size() &&
      bodyBounds[own->groundIndex].bs == own) {
    const BodyBounds& mine = bodyBounds[own->groundIndex];
    // With the whole segment inside the widened bounds, any body whose bounds it touches must
    // overlap them too, and so is in the near list.
    if (lo.x >= mine.lo.x() - kNearPad && lo.y >= mine.lo.y() - kNearPad && lo.z >= mine.lo.z() - kNearPad &&
        hi.x <= mine.hi.x() + kNearPad && hi.y <= mine.hi.y() + kNearPad && hi.z <= mine.hi.z() + kNearPad) {
      nearOnly = true;
      k0 = nearStart[own->groundIndex];
      k1 = nearStart[own->groundIndex + 1];
    }
  }
  for (size_t k = k0; k < k1; ++k) {
    const BodyBounds& bb = bodyBounds[nearOnly ? nearList[k] : k];
    PhysicsBodyState* bs = bb.bs;
    // rayTestSingle does not consult needsCollision, so the casting body has to be left out here.
    if (bs->body.get() == self || bb.lo.x() > hi.x || bb.hi.x() < lo.x || bb.lo.z() > hi.z || bb.hi.z() < lo.z ||
        bb.lo.y() > hi.y || bb.hi.y() < lo.y)
      continue;
    btVector3 f = ToBt(from), t = ToBt(to);
    ClosestRay ray(f, t);
    ray.mask = mask;
    // Starting from the best fraction so far makes Bullet discard hits beyond the ground already
    // found.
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
  // A miss is a null collider with the fraction still at 1.
  out.fraction = best;
}

// Drops the pointers without deleting what they point to. The version bump makes the next
// TakeBodies rebuild the merged grid, including the cell tables that are not emptied here; until
// then Cast skips the grid because merged.tris is empty.
void PhysicsGround::Clear() {
  ++meshesVersion;
  nearStart.clear();
  nearList.clear();
  merged.tris.clear();
  mergedOwner.clear();
  bodyBounds.clear();
  staticMeshes.clear();
  staticSolidBoxes.clear();
}
