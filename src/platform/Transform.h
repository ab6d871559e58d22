#pragma once

#include <string_view>
#include <vector>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, and the
// ordered list of its children. World values are derived from the parent chain
// on every read; nothing is cached, so a change to a parent is seen at once.
class Transform {
 public:
  GameObject* gameObject = nullptr;  // owner
  Vector3 localPosition;             // metres, in the parent's frame
  Quaternion localRotation;          // relative to the parent
  Vector3 localScale = Vector3::one();

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  // Child at an index; null when the index is out of range.
  Transform* GetChild(int index) const;
  // First direct child with the name; a path "a/b" walks down. Null when none.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(const Vector3& local) const;

  // Turns so that forward points at the target and up is as close to worldUp as possible.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  // Moves by a distance given in this transform's own axes.
  void Translate(const Vector3& localDelta) { SetPosition(position() + TransformDirection(localDelta)); }
  // Rotates by Euler angles in this transform's own axes.
  void Rotate(const Vector3& eulerDeg) { localRotation = localRotation * Quaternion::Euler(eulerDeg); }

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable size_t siblingHint_ = 0;  // index in the sibling list where GetSiblingIndex last found it
};
