#pragma once

#include <string>
#include <vector>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

// A named animation: for each moved node (a path below the animated object,
// "" for the object itself) a list of keys in time order giving its local
// position and rotation. Between keys the pose is interpolated; before the
// first key and after the last the end keys hold.
class AnimationClip {
 public:
  struct Clave {
    float time = 0.0f;          // seconds from the clip's start
    Vector3 localPosition;      // metres, in the node's parent
    Quaternion localRotation;   // relative to the node's parent
  };
  struct Pista {
    std::string path;            // node below the animated object ("a/b"), "" for the object
    std::vector<Clave> claves;   // in time order
  };

  std::string name;           // the state name Animator::Play asks for
  float length = 1.0f;        // seconds
  bool loop = false;          // playback wraps instead of holding the end
  std::vector<Pista> pistas;  // one per moved node

  // The pose of track i at a time in seconds, clamped to the keys.
  void Sample(size_t pista, float time, Vector3& position, Quaternion& rotation) const;
};
