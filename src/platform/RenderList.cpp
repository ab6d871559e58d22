/*
 * Gathers one frame's drawing lists by walking the scene tree, with no drawing done here. Build
 * takes the step fraction and step count from the engine, empties the lists and calls Visit on the
 * roots; Visit hands each child the drawn matrix, canvas rectangle, accumulated turn and shadow
 * index of its parent. BodyMatrix replaces the matrix of an interpolated body, using poses
 * remembered in history_ between Builds. After the walk, Build orders the widgets, picks and sorts
 * the views, and forgets bodies it did not meet, so Visit relies on the per-frame fields being set
 * first.
 */
#include "platform/RenderList.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/RaycastHit.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderSettings.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Transform.h"
#include "platform/ParticleSystem.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIPicture.h"
#include "platform/UIText.h"

namespace {

// Scaling the rotation's columns and then writing the translation gives translate * rotate * scale
// without multiplying three matrices. The glm quaternion constructor used here takes w first.
glm::mat4 Pose(const Vector3& p, const Quaternion& q, const Vector3& s) {
  glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
  return m;
}

// The longest column is the largest stretch along an axis, which a bounding sphere needs under
// uneven scale: scale (1, 2, 3) gives 3, so a radius of 0.5 grows to 1.5.
float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

// These maps are keyed by raw addresses, which a new scene's objects may reuse; a leftover entry
// would then lend its pose or bounds to a stranger.
void RenderList::Clear() {
  history_.clear();
  drawn_.clear();
  bounds_.clear();
}

// Measures again when the mesh's version differs from the stored one, so whoever edits a mesh must
// change its version. A new entry starts at version 0.
const RenderList::Bounds& RenderList::BoundsOf(const Mesh& mesh) {
  Bounds& b = bounds_[&mesh];
  if (b.version != mesh.version) {
    Vector3 mn, mx;
    mesh.Bounds(mn, mx);
    b.center = glm::vec3((mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, (mn.z + mx.z) * 0.5f);
    // Half the box's diagonal, so the sphere reaches the corners: a 2 x 1 x 2 box has diagonal 3
    // and radius 1.5.
    b.radius = 0.5f * glm::length(glm::vec3(mx.x - mn.x, mx.y - mn.y, mx.z - mn.z));
    b.version = mesh.version;
  }
  return b;
}

glm::mat4 RenderList::DrawnMatrix(const Transform* t) const {
  auto it = drawn_.find(t);
  return it == drawn_.end() ? glm::mat4(1.0f) : it->second;
}

// Blends the body's last two step poses and hands its history entry back through out. Several
// frames within one step reuse the same pair and differ in fraction_ alone. The result is already
// in world space, so the parent's matrix takes no part, and the scale is the body's own
// localScale.
glm::mat4 RenderList::BodyMatrix(Rigidbody* rb, Transform* t, History*& out) {
  const Vector3 p = t->position();
  const Quaternion q = t->rotation();
  auto [it, fresh] = history_.try_emplace(rb);
  History& h = it->second;
  out = &h;
  h.seenFrame = frame_;
  if (fresh || h.step < 0 || h.step != stepCount_) {
    if (!fresh && h.step >= 0 && stepCount_ - h.step == 1) {
      h.prevP = h.curP;
      h.prevQ = h.curQ;
    } else {
      // First sight, or several steps since the last frame (a slow frame):
      // the pose one step back is worked out from the body's velocities.
      const Vector3 v = rb->velocity();
      const Vector3 w = rb->angularVelocity();
      h.prevP = p - v * fixedDt_;
      // Radians turned in one step, converted to degrees for AngleAxis: 2 rad/s over 0.02 s is
      // 0.04 rad, about 2.29 degrees, taken backwards. The threshold also keeps w from being
      // divided by a zero length. The turn multiplies on the left because angular velocity is in
      // world axes.
      const float ang = w.magnitude() * fixedDt_;
      h.prevQ = ang > 1e-6f ? Quaternion::AngleAxis(-ang * 57.2957795f, w / w.magnitude()) * q : q;
    }
    h.curP = p;
    h.curQ = q;
    h.step = stepCount_;
    // A jump no step could make (a re-grid, a reset to the track) is drawn at once.
    const float reach = rb->velocity().magnitude() * fixedDt_ * 2.0f + 0.5f;
    // At 50 m/s with a 0.02 s step, reach is 50 * 0.02 * 2 + 0.5 = 2.5 m, against the 1 m of an
    // ordinary step, so hard acceleration still blends while a longer jump does not.
    if ((h.curP - h.prevP).magnitude() > reach) {
      h.prevP = h.curP;
      h.prevQ = h.curQ;
    }
  } else if (!(p == h.curP) || !(q == h.curQ)) {
    // Moved by game code between steps: a teleport, drawn where it is.
    h.prevP = h.curP = p;
    h.prevQ = h.curQ = q;
  }
  // Fraction 0 shows the older pose and 1 the newer: from x = 10 to x = 11 at 0.25 the body is
  // drawn at 10.25. The picture therefore trails physics by up to one step.
  const Vector3 dp = Vector3::Lerp(h.prevP, h.curP, fraction_);
  const Quaternion dq = Quaternion::Slerp(h.prevQ, h.curQ, fraction_);
  return Pose(dp, dq, t->localScale);
}

void RenderList::Build(Scene& scene, float aspect) {
  Engine& engine = Engine::Get();
  fraction_ = std::clamp(engine.stepFraction(), 0.0f, 1.0f);
  stepCount_ = engine.stepCount;
  fixedDt_ = engine.fixedDeltaTime;
  // Must advance before the walk: seenFrame is compared with it at the end, and a body under an
  // inactive object counts as not met and loses its history.
  ++frame_;
  if (meshes.capacity() == 0) {
    // Room for a race scene, so that the lists do not grow while it runs.
    meshes.reserve(4096);
    viewsFound_.reserve(16);
    views.reserve(16);
    blobs.reserve(64);
    particles.reserve(64);
    ui.reserve(1024);
    history_.reserve(64);
    bounds_.reserve(4096);
  }
  // Clearing a vector keeps its capacity, which is what lets the lists be refilled without
  // allocating.
  meshes.clear();
  views.clear();
  viewsFound_.clear();
  blobs.clear();
  particles.clear();
  ui.clear();
  if (trackDrawnMatrices) drawn_.clear();
  // The canvas height is fixed and the width follows the window: 16:9 gives 2560. A zero or
  // negative aspect falls back to 16:9.
  canvasWidth = kCanvasHeight * (aspect > 0.0f ? aspect : 16.0f / 9.0f);

  if (Light* sun = Light::Sun()) {
    const Vector3 f = sun->gameObject->transform->forward();
    sunDirection = glm::normalize(glm::vec3(f.x, f.y, f.z));
    sunColor = sun->color;
    sunIntensity = sun->intensity;
    ambient = sun->ambient;
    shadowStrength = sun->shadowStrength;
  } else {
    // With no sun just the direction is reset; colour, intensity, ambient and shadow strength keep
    // their last values.
    sunDirection = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
  }
  auto skyMat = RenderSettings::skybox();
  // A raw pointer that owns nothing: the material must be kept alive elsewhere while this list is
  // in use.
  sky = skyMat.get();

  const Rect canvas{0.0f, 0.0f, canvasWidth, kCanvasHeight};
  for (Transform* root : scene.roots()) Visit(root, glm::mat4(1.0f), canvas, false, -1, 0, Turn{});
  // Canvases draw in ascending sorting order, each in its own tree order
  // (an insertion sort: stable, and it allocates nothing).
  for (size_t i = 1; i < ui.size(); ++i) {
    const UIItem item = ui[i];
    size_t j = i;
    // The strict comparison is what keeps equal orders in tree order: 0, 5, 5, 2 becomes 0, 2, 5,
    // 5 with the two fives unswapped.
    while (j > 0 && ui[j - 1].order > item.order) {
      ui[j] = ui[j - 1];
      --j;
    }
    ui[j] = item;
  }

  // The main view: full-window camera with the lowest depth, the earliest made on ties.
  const View* main = nullptr;
  for (const View& v : viewsFound_) {
    if (!v.camera->fullWindow()) continue;
    if (!main || v.camera->depth < main->camera->depth ||
        (v.camera->depth == main->camera->depth && v.order < main->order))
      main = &v;
  }
  if (main) {
    views.push_back(*main);
    views.back().whole = true;
  }
  // Full-window cameras that lost the choice above are left out altogether.
  for (const View& v : viewsFound_)
    if (!v.camera->fullWindow()) views.push_back(v);
  // Sorting starts after the main view, so a small camera of lower depth cannot move ahead of it:
  // main 0 with small cameras 3 and -1 gives 0, -1, 3.
  std::stable_sort(views.begin() + (main ? 1 : 0), views.end(),
                   [](const View& a, const View& b) { return a.camera->depth < b.camera->depth; });
  if (!main && !views.empty()) views.front().whole = true;

  // Bodies not met this frame are gone: forget them.
  for (auto it = history_.begin(); it != history_.end();)
    it = it->second.seenFrame == frame_ ? std::next(it) : history_.erase(it);
}

void RenderList::Visit(Transform* t, const glm::mat4& parent, const Rect& parentRect, bool underCanvas, int owner,
                       int canvasOrder, const Turn& parentTurn) {
  GameObject* go = t->gameObject;
  // Returning here drops the whole subtree, which is why activeSelf is enough: the ancestors were
  // tested on the way down.
  if (!go || go->destroyed() || !go->activeSelf()) return;

  glm::mat4 world;
  Rigidbody* body = nullptr;
  History* hist = nullptr;
  RectTransform* rt = nullptr;
  UICanvas* canvasHere = nullptr;
  // A first pass over the components, since the matrix, rectangle and canvas order must be settled
  // before any of them is listed, whatever their sequence on the object.
  for (const auto& c : go->components()) {
    Component* comp = c.get();
    if (auto* rb = dynamic_cast<Rigidbody*>(comp); rb && rb->interpolate && !rb->isKinematic) body = rb;
    if (auto* r = dynamic_cast<RectTransform*>(comp)) rt = r;
    if (auto* cv = dynamic_cast<UICanvas*>(comp); cv && cv->enabled) canvasHere = cv;
  }
  // Other objects multiply their local pose onto the parent's drawn matrix, and so follow an
  // interpolated ancestor.
  if (body)
    world = BodyMatrix(body, t, hist);
  else
    world = parent * Pose(t->localPosition, t->localRotation, t->localScale);
  if (trackDrawnMatrices) drawn_[t] = world;

  Rect rect = parentRect;
  if (canvasHere) {
    // A canvas fills the screen, whatever its own rect says.
    rect = Rect{0.0f, 0.0f, canvasWidth, kCanvasHeight};
    // Descendants inherit this order until a nested enabled canvas sets its own.
    canvasOrder = canvasHere->sortingOrder;
  } else if (rt) {
    rect = rt->RectIn(parentRect);
  }
  const bool inCanvas = underCanvas || rt != nullptr || canvasHere != nullptr;
  Turn turn = parentTurn;
  if (inCanvas && rt && !(t->localRotation == Quaternion::identity())) {
    // This object's turn about its pivot, after its parents' turns.
    const float a = t->localEulerAngles().z * 0.0174532925f;
    const float c = std::cos(a), sn = std::sin(a);
    const Vector2 p{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
    // The offset p - R p holds the pivot still. For pivot (100, 50) turned 90 degrees it is (150,
    // -50), and turning the pivot to (-50, 100) then adding it returns (100, 50).
    const float otx = p.x - (c * p.x - sn * p.y), oty = p.y - (sn * p.x + c * p.y);
    const Turn& q = parentTurn;
    // The parent's matrix times this one, so the object's own turn acts first. The rectangle
    // itself stays unturned.
    turn.r00 = q.r00 * c + q.r01 * sn;
    turn.r01 = -q.r00 * sn + q.r01 * c;
    turn.r10 = q.r10 * c + q.r11 * sn;
    turn.r11 = -q.r10 * sn + q.r11 * c;
    turn.tx = q.r00 * otx + q.r01 * oty + q.tx;
    turn.ty = q.r10 * otx + q.r11 * oty + q.ty;
    turn.turned = true;
  }

  if (hist) {
    // The car's shadow: the size of its body box, on the ground below it.
    if (!hist->boxLooked) {
      // Set even when the search finds nothing, so it is not repeated every frame. The box pointer
      // outlives this call, so that child must last as long as the history entry.
      hist->boxLooked = true;
      if (Transform* col = t->Find("Collider")) hist->box = col->gameObject->GetComponent<BoxCollider>();
    }
    Vector3 size = hist->box ? hist->box->size : Vector3(1.8f, 0.9f, 4.4f);
    Blob blob;
    blob.body = t;
    // The tiny nudge avoids normalizing a zero vector when this axis points straight up or down.
    const glm::vec3 right = glm::normalize(glm::vec3(world[0].x, 0.0f, world[0].z) + glm::vec3(1e-6f, 0, 0));
    const glm::vec3 ahead = glm::normalize(glm::vec3(world[2].x, 0.0f, world[2].z) + glm::vec3(0, 0, 1e-6f));
    // Half the box plus a margin: a width of 1.8 gives 0.9 + 0.25 = 1.15 m.
    blob.right = right * (size.x * 0.5f + 0.25f);
    blob.ahead = ahead * (size.z * 0.5f + 0.3f);
    blob.center = glm::vec3(world[3]);
    // Down onto whatever is below, missing the car itself and the trigger volumes.
    RaycastHit hit;
    const Vector3 from(blob.center.x, blob.center.y + 1.0f, blob.center.z);
    // Leaves out the body's entire layer, other bodies on it included, and layer 2. The ray starts
    // 1 m above the body's origin and is 4 m long, so it reaches 3 m below; on a miss the patch
    // stays at the origin's height.
    const int mask = ~((1 << go->layer) | (1 << 2));
    if (Physics::Raycast(from, Vector3::down(), hit, 4.0f, mask, Physics::Triggers::Ignore))
      blob.center.y = hit.point.y;
    // Read before the push, so it is the index the new blob will get; meshes below this body carry
    // it.
    owner = static_cast<int>(blobs.size());
    blobs.push_back(blob);
  }


  for (const auto& c : go->components()) {
    Component* comp = c.get();
    if (!comp->enabled) continue;
    if (auto* r = dynamic_cast<Renderer*>(comp)) {
      if (!r->visible) continue;
      const Mesh* mesh = nullptr;
      if (auto* mr = dynamic_cast<MeshRenderer*>(r))
        mesh = mr->mesh.get();
      else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r))
        mesh = sr->sharedMesh.get();
      if (!mesh || mesh->triangles.empty()) continue;
      const Material* mat = nullptr;
      // Asked first because materials() would create copies on its first read. The front material
      // stands for the whole mesh.
      if (r->hasInstances()) {
        const auto& own = r->materials();
        if (!own.empty()) mat = own.front().get();
      } else if (!r->sharedMaterials.empty()) {
        mat = r->sharedMaterials.front().get();
      }
      const Bounds& b = BoundsOf(*mesh);
      MeshItem item;
      item.mesh = mesh;
      item.material = mat;
      item.model = world;
      item.center = glm::vec3(world * glm::vec4(b.center, 1.0f));
      item.radius = b.radius * MaxScale(world);
      item.transparent = mat && mat->color.a < 0.99f;
      item.body = owner;
      meshes.push_back(item);
    } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
      View v;
      v.camera = cam;
      // Unit axes keep a scaled parent from stretching the camera's view.
      v.world = glm::mat4(glm::vec4(glm::normalize(glm::vec3(world[0])), 0.0f),
                          glm::vec4(glm::normalize(glm::vec3(world[1])), 0.0f),
                          glm::vec4(glm::normalize(glm::vec3(world[2])), 0.0f), world[3]);
      v.position = glm::vec3(world[3]);
      v.forward = glm::vec3(v.world[2]);
      v.order = go->creationOrder();
      viewsFound_.push_back(v);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
      if (ps->particleCount() > 0) particles.push_back(ps);
    } else if (inCanvas) {
      // The braces fill UIItem in declaration order, so its fields and these three lists must
      // change together.
      if (auto* img = dynamic_cast<UIImage*>(comp))
        ui.push_back({UIKind::Image, img, rect, turn.r00, turn.r01, turn.r10, turn.r11, turn.tx, turn.ty, turn.turned, canvasOrder});
      else if (auto* pic = dynamic_cast<UIPicture*>(comp))
        ui.push_back({UIKind::Picture, pic, rect, turn.r00, turn.r01, turn.r10, turn.r11, turn.tx, turn.ty, turn.turned, canvasOrder});
      else if (auto* txt = dynamic_cast<UIText*>(comp))
        ui.push_back({UIKind::Text, txt, rect, turn.r00, turn.r01, turn.r10, turn.r11, turn.tx, turn.ty, turn.turned, canvasOrder});
    }
  }

  // Children come after the object's own widgets, so within a canvas they draw on top of it.
  for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), world, rect, inCanvas, owner, canvasOrder, turn);
}
