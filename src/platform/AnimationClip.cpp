/*
 * Computes one track's pose at a given time by finding the two keys around it and blending them.
 */
#include "platform/AnimationClip.h"

void AnimationClip::Sample(size_t pista, float time, Vector3& position, Quaternion& rotation) const {
  // The outputs stay untouched here, so callers must fill them beforehand.
  if (pista >= pistas.size() || pistas[pista].claves.empty()) return;
  const std::vector<Clave>& k = pistas[pista].claves;
  if (time <= k.front().time) {
    position = k.front().localPosition;
    rotation = k.front().localRotation;
    return;
  }
  if (time >= k.back().time) {
    position = k.back().localPosition;
    rotation = k.back().localRotation;
    return;
  }
  // The end checks guarantee a later key exists. With keys at 1 and 3 seconds, time 1.5 gives t =
  // 0.25.
  size_t i = 1;
  while (i < k.size() && k[i].time < time) ++i;
  const Clave& a = k[i - 1];
  const Clave& b = k[i];
  const float span = b.time - a.time;
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  position = Vector3::Lerp(a.localPosition, b.localPosition, t);
  rotation = Quaternion::Slerp(a.localRotation, b.localRotation, t);
}
