#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  size_t slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject->name != head) continue;
    if (slash == std::string_view::npos) return c;
    // Names may repeat among siblings: for "a/b", if the first "a" has no "b", the search goes on
    // to the next "a".
    if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject->scene()->roots();
  // Where it was last found is checked first: markers along a racing line ask
  // for theirs each time a car passes, among a few hundred siblings.
  if (siblingHint_ < list.size() && list[siblingHint_] == this) return static_cast<int>(siblingHint_);
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return 0;
  siblingHint_ = static_cast<size_t>(it - list.begin());
  return static_cast<int>(siblingHint_);
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject->scene()->mutableRoots();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts places after removal: moving A to 2 in A, B, C, D gives B, C, A, D. The clamp
  // lets the list's size through, which appends.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject->scene()->roots();
  SetSiblingIndex(static_cast<int>(list.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
  // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
  // itself as parent.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  } else if (gameObject && gameObject->scene()) {
    gameObject->scene()->RemoveRoot(this);
  }
  // The transform is now in no list, so a caller that keeps it must link it again, as SetParent
  // does.
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // World values depend on the parent chain, so they are read before the link changes.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (newParent) {
    newParent->children_.push_back(this);
  } else {
    gameObject->scene()->AddRoot(this);
  }
  if (worldPositionStays) {
    SetPositionAndRotation(wp, wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    // Dividing by the parent's scale keeps the world scale: 6 under a parent of 2 becomes 3. A
    // zero axis in the parent keeps the world value instead of dividing by it.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  gameObject->RefreshActiveInHierarchy(newParent ? newParent->gameObject->activeInHierarchy() : true);
}

// The world-pose reads below walk the parent chain in loops, doing the same
// arithmetic in the same order as the nested definition each one states.
namespace {
constexpr int kChain = 32;  // deeper hierarchies take the nested path

// The transform and its parents up to the root, innermost first; -1 when the
// chain is longer than kChain.
int Chain(const Transform* t, const Transform* (&chain)[kChain]) {
  int n = 0;
  for (; t && n < kChain; t = t->parent()) chain[n++] = t;
  return t ? -1 : n;
}
}  // namespace

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

// rotation = (parent's rotation * localRotation).normalized(), down from the root.
Quaternion Transform::rotation() const {
  if (!parent_) return localRotation;
  if (!parent_->parent_) return (parent_->localRotation * localRotation).normalized();
  const Transform* chain[kChain];
  const int n = Chain(this, chain);
  if (n < 0) return (parent_->rotation() * localRotation).normalized();
  Quaternion r = chain[n - 1]->localRotation;
  for (int i = n - 2; i >= 0; --i) r = (r * chain[i]->localRotation).normalized();
  return r;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent × local, so the parent's inverse must stand on the left.
  localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), an unscaled
  // child turned 90° about z still reports 2 on x.
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale);
  return s;
}

// Each level in turn: p = localRotation * (localScale ∘ p) + localPosition.
Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->parent_) p = t->localRotation * Vector3::Scale(t->localScale, p) + t->localPosition;
  return p;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = local;
  for (const Transform* t = this; t; t = t->parent_) v = t->localRotation * Vector3::Scale(t->localScale, v);
  return v;
}

namespace {
// One level of the inverse: from the parent's frame into this transform's.
inline Vector3 IntoLocal(const Transform* t, const Vector3& inParent) {
  Vector3 v = Quaternion::Inverse(t->localRotation) * (inParent - t->localPosition);
  const Vector3& s = t->localScale;
  if (s == Vector3::one()) return v;  // dividing by 1 changes nothing: skip the divisions
  return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f, s.z != 0 ? v.z / s.z : 0.0f};
}
}  // namespace

// The world point taken into the root's frame, then down level by level.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* chain[kChain];
  const int n = Chain(this, chain);
  if (n < 0) return IntoLocal(this, parent_->InverseTransformPoint(world));
  Vector3 p = world;
  for (int i = n - 1; i >= 0; --i) p = IntoLocal(chain[i], p);
  return p;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}
