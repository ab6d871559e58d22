#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Color.h"
#include "platform/Quaternion.h"
#include "platform/RectTransform.h"
#include "platform/Vector3.h"

class BoxCollider;
class Camera;
class Component;
class Material;
class Mesh;
class ParticleSystem;
class Rigidbody;
class Scene;
class Transform;

// What one frame draws, gathered from the scene without touching any graphics
// API: every visible mesh with its material and world matrix, the cameras, the
// sun, the shadows under the cars and the user-interface widgets in drawing
// order. Rigid bodies with interpolation on are placed between their poses of
// the last two physics steps by the fraction of a step the frame has reached,
// and everything under them (cameras included) follows; the scene's own
// transforms are never changed, so game code keeps reading the physics pose.
// The lists are reused from frame to frame: after the first frames of a scene
// building them allocates nothing.
class RenderList {
 public:
  struct MeshItem {
    const Mesh* mesh = nullptr;          // geometry in its own frame
    const Material* material = nullptr;  // the renderer's own copy when it made one, else the shared one
    glm::mat4 model{1.0f};               // mesh frame to world
    glm::vec3 center{0.0f};              // world centre of the mesh's bounds
    float radius = 0.0f;                 // world radius around center, metres
    bool transparent = false;            // drawn after the opaque ones, back to front
    int body = -1;                       // index in blobs of the car it belongs to; -1 none
  };
  struct View {
    Camera* camera = nullptr;
    glm::mat4 world{1.0f};  // camera frame to world (x right, y up, z forward)
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    uint64_t order = 0;     // the camera object's creation order
    bool whole = false;     // drawn over the whole window whatever its viewport says
  };
  // A soft dark patch on the ground under a car.
  struct Blob {
    glm::vec3 center{0.0f};   // on the ground, world
    glm::vec3 right{1, 0, 0}; // half-width axis, world, metres long
    glm::vec3 ahead{0, 0, 1}; // half-length axis, world, metres long
    Transform* body = nullptr;  // the car's root, for shadows of its shape
  };
  enum class UIKind { Image, Picture, Text };
  struct UIItem {
    UIKind kind = UIKind::Image;
    Component* widget = nullptr;  // the UIImage, UIPicture or UIText
    Rect rect;                    // canvas units, origin bottom left
    // Turn of the widget and of its turned parents, each about its own pivot
    // (the rev needle, the proximity arrows): canvas point p is drawn at
    // (r00 p.x + r01 p.y + tx, r10 p.x + r11 p.y + ty).
    float r00 = 1, r01 = 0, r10 = 0, r11 = 1, tx = 0, ty = 0;
    bool turned = false;
    int order = 0;                // its canvas's sorting order: lower draws first
  };

  // Gathers the scene. aspect is the window's width / height; it sets the
  // canvas width (the canvas is 1440 units high).
  void Build(Scene& scene, float aspect);

  std::vector<MeshItem> meshes;        // opaque and transparent, in scene order
  std::vector<View> views;             // main camera first, then smaller cameras by depth; with
                                       // no full-window camera active (the rear view alone), the
                                       // lowest-depth camera fills the window
  std::vector<Blob> blobs;             // one per car
  std::vector<ParticleSystem*> particles;  // active emitters
  std::vector<UIItem> ui;              // canvas widgets, parents before children
  float canvasWidth = 2560.0f;         // canvas units across
  static constexpr float kCanvasHeight = 1440.0f;
  glm::vec3 sunDirection{0.3f, -0.8f, 0.5f};  // direction the sunlight travels, unit, world
  Color sunColor = Color(1.0f, 0.96f, 0.88f);
  float sunIntensity = 1.0f;
  float ambient = 0.45f;
  float shadowStrength = 0.55f;
  const Material* sky = nullptr;  // the scene's sky; null: the camera's background colour

  // The world matrix a transform was drawn with in the last Build (its
  // interpolated pose when it is or hangs from an interpolated body).
  // Identity for a transform that was not visited.
  glm::mat4 DrawnMatrix(const Transform* t) const;
  // Drops the pose history (scene change).
  void Clear();

 private:
  struct History {
    Vector3 prevP, curP;       // pose after the step before the last, and after the last
    Quaternion prevQ, curQ;
    int step = -1;             // engine step count when cur was taken
    int seenFrame = -1;        // frame of the last Build that met the body
    BoxCollider* box = nullptr;  // the car's body box, for the size of its shadow
    bool boxLooked = false;
  };
  struct Turn {
    float r00 = 1, r01 = 0, r10 = 0, r11 = 1, tx = 0, ty = 0;
    bool turned = false;
  };
  void Visit(Transform* t, const glm::mat4& parent, const Rect& parentRect, bool underCanvas, int body, int canvasOrder,
             const Turn& turn);
  glm::mat4 BodyMatrix(Rigidbody* rb, Transform* t, History*& h);

  // Mesh bounds, worked out once per mesh version (dropped with the scene).
  struct Bounds {
    uint32_t version = 0;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
  };
  const Bounds& BoundsOf(const Mesh& mesh);
  std::unordered_map<const Mesh*, Bounds> bounds_;
  std::unordered_map<const Rigidbody*, History> history_;
  std::unordered_map<const Transform*, glm::mat4> drawn_;  // filled only when tracking is on (tests)
  std::vector<View> viewsFound_;
  float fraction_ = 0.0f;
  int stepCount_ = 0;
  int frame_ = 0;
  float fixedDt_ = 0.02f;

 public:
  bool trackDrawnMatrices = false;  // keep DrawnMatrix answers (costs a map insert per object; tests only)
};
