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
    if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject->scene()->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject->scene()->mutableRoots();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  const std::vector<Transform*>& list = parent_ ? parent_->children_ : gameObject->scene()->roots();
  SetSiblingIndex(static_cast<int>(list.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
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
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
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
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  gameObject->RefreshActiveInHierarchy(newParent ? newParent->gameObject->activeInHierarchy() : true);
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& p) {
  localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation).normalized() : localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
  localRotation = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale);
  return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = localRotation * Vector3::Scale(localScale, local);
  return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 v = Quaternion::Inverse(localRotation) * (inParent - localPosition);
  if (localScale == Vector3::one()) return v;  // dividing by 1 changes nothing: skip the divisions
  return {localScale.x != 0 ? v.x / localScale.x : 0.0f, localScale.y != 0 ? v.y / localScale.y : 0.0f,
          localScale.z != 0 ? v.z / localScale.z : 0.0f};
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 dir = target - position();
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}
