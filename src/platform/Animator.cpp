/*
 * Plays one clip at a time on a hierarchy of nodes. Play, PlayIndex and PoseAt choose the state
 * and time, Update advances the time, and all of them end in Apply, which samples the clip and
 * writes local poses. Apply looks the nodes up again only when the state index changes.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimationClip.h"
#include "platform/Time.h"
#include "platform/Transform.h"

int Animator::StateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i] && clips[i]->name == stateName) return static_cast<int>(i);
  return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // The current state answers without searching.
  if (state_ >= 0 && static_cast<size_t>(state_) < clips.size() && clips[static_cast<size_t>(state_)] &&
      clips[static_cast<size_t>(state_)]->name == stateName) {
    PlayIndex(state_, layer, normalizedTime);
    return;
  }
  PlayIndex(StateIndex(stateName), layer, normalizedTime);
}

void Animator::PlayIndex(int state, int layer, float normalizedTime) {
  (void)layer;
  if (state < 0 || static_cast<size_t>(state) >= clips.size() || !clips[static_cast<size_t>(state)]) return;
  state_ = state;
  normalizedTime_ = normalizedTime;
  clamped_ = false;
  Apply();
}

void Animator::PoseAt(int state, float normalizedTime) {
  if (state < 0 || static_cast<size_t>(state) >= clips.size() || !clips[static_cast<size_t>(state)]) return;
  state_ = state;
  normalizedTime_ = normalizedTime;
  clamped_ = true;
  Apply();
}

// A path that finds no node still adds its null entry, because targets_ and the clip's tracks
// share the same index.
void Animator::Bind() {
  boundState_ = state_;
  targets_.clear();
  const AnimationClip& c = *clips[static_cast<size_t>(state_)];
  targets_.reserve(c.pistas.size());
  for (const AnimationClip::Pista& p : c.pistas)
    targets_.push_back(p.path.empty() ? transform() : transform()->Find(p.path));
}

void Animator::Apply() {
  if (state_ < 0) return;
  if (boundState_ != state_) Bind();
  const AnimationClip& c = *clips[static_cast<size_t>(state_)];
  float t = normalizedTime_;
  // Looping keeps the fraction: 2.25 becomes 0.25 and -0.25 becomes 0.75. Exactly 1 becomes 0, so
  // PoseAt sets clamped_ to reach the last key.
  if (c.loop && !clamped_) t -= std::floor(t);
  t = std::clamp(t, 0.0f, 1.0f);
  const float seconds = t * c.length;
  for (size_t i = 0; i < targets_.size(); ++i) {
    Transform* n = targets_[i];
    if (!n) continue;
    // Sample leaves its outputs alone for a track without keys, so starting from the current pose
    // keeps that node still.
    Vector3 p = n->localPosition;
    Quaternion r = n->localRotation;
    c.Sample(i, seconds, p, r);
    n->localPosition = p;
    n->localRotation = r;
  }
}

void Animator::Update() {
  if (state_ < 0 || speed == 0.0f) return;
  const AnimationClip& c = *clips[static_cast<size_t>(state_)];
  // Dividing by the length turns seconds into clip fractions: 0.02 s of a 2 s clip adds 0.01. The
  // sum is stored unwrapped.
  if (c.length > 0.0f) normalizedTime_ += Time::deltaTime() * speed / c.length;
  Apply();
}
