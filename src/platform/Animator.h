#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class AnimationClip;
class Transform;

// A minimal animation player: plays one clip (a state, by the clip's name)
// at a normalised time (0 start, 1 end) and poses the clip's nodes. While
// speed is not 0 time runs on each frame; a clip that does not loop holds
// its ends (times below 0 or above 1 pose the first or last key).
class Animator : public Component {
 public:
  std::vector<std::shared_ptr<AnimationClip>> clips;  // the states, by clip name
  float speed = 1.0f;  // playback speed; 0 holds the pose Play sets

  // Index of the clip with that name, -1 when none; look it up once and keep it.
  int StateIndex(std::string_view stateName) const;
  // Plays the state from a normalised time and poses the nodes at once. A
  // missing state is ignored. layer is accepted for the game's calls; there is one layer.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  void PlayIndex(int state, int layer = 0, float normalizedTime = 0.0f);
  // Plays the state held at a normalised time clamped to 0..1, even for a
  // clip that loops (a pose chosen by a value, where wrapping would be wrong).
  void PoseAt(int state, float normalizedTime);

  int currentState() const { return state_; }
  float normalizedTime() const { return normalizedTime_; }

  void Update() override;

 private:
  void Bind();
  void Apply();
  bool clamped_ = false;  // the current time holds the ends whatever the clip says

  int state_ = -1;
  float normalizedTime_ = 0.0f;
  int boundState_ = -1;
  std::vector<Transform*> targets_;  // nodes of the bound clip's tracks
};
