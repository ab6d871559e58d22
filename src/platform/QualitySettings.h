#pragma once

// The graphics quality levels the options offer. Each level trades edge
// smoothing, shadows and how far the scene is drawn against the frame cost;
// the renderer reads the current level every frame, so a change applies at once.
class QualitySettings {
 public:
  struct Level {
    const char* name;      // shown in the options ("Baja", "Media", "Alta")
    int msaaSamples;       // multisampling samples per pixel; 0: none
    bool carShadows;       // cars cast their shape on the ground (else a soft blob only)
    float drawDistance;    // metres: objects farther from the camera are not drawn
    bool particles;        // dirt and smoke particles drawn
  };

  static int levelCount();
  // Current level index, 0 (lowest) .. levelCount() - 1.
  static int GetQualityLevel();
  // Out-of-range indices are clamped to the nearest level.
  static void SetQualityLevel(int index);
  static const Level& level();
  static const Level& level(int index);
};
