/*
 * Checks what RenderList::Build gathers from a scene: camera views, body shadows, meshes and
 * canvas widgets in drawing order. Tests about motion put gliders in the engine's scene, advance
 * it by frames and call Build after the frame, because the lists show the scene as it stood at the
 * last Build. Tests about camera choice and canvas layout call Build without running a frame. The
 * same RenderList is built repeatedly, so later calls must replace earlier contents, and the
 * allocation test relies on that reuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/RenderList.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace {

using RenderListTest = EngineFixture;

// A body gliding along +z at a constant speed with no gravity, a camera and a
// box mesh hanging from it.
struct Glider {
  GameObject* car;
  Rigidbody* rb;
  Camera* cam;
};

// The camera hangs at a fixed offset from the car, so the change in its drawn z between frames is
// the drawn travel of the body. Gravity is off and the velocity is purely along z, which keeps the
// expected travel at speed × dt.
Glider MakeGlider(bool interpolate, float speed) {
  GameObject* car = GameObject::Create("Auto");
  car->AddComponent<BoxCollider>()->size = {1.8f, 0.9f, 4.4f};
  auto* rb = car->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->interpolate = interpolate;
  rb->angularDrag = 0.0f;
  rb->SetVelocity({0, 0, speed});
  GameObject* camObj = GameObject::Create("Camara", car->transform);
  camObj->transform->localPosition = {0, 2, -6};
  auto* cam = camObj->AddComponent<Camera>();
  auto* body = GameObject::Create("Carroceria", car->transform)->AddComponent<MeshRenderer>();
  body->mesh = Mesh::Create("caja");
  body->mesh->AddQuad({-1, 0, -2}, {-1, 0, 2}, {1, 0, 2}, {1, 0, -2}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
  body->sharedMaterials = {Material::Create("VORSkin")};
  return {car, rb, cam};
}

// Per-frame travel of the main camera over a run of frames of length dt.
std::vector<float> CameraTravel(RenderList& list, int frames, float dt) {
  // The first frame has no predecessor, so the result holds frames - 1 differences: 40 frames give
  // 39.
  std::vector<float> travel;
  float last = 0;
  for (int i = 0; i < frames; ++i) {
    Engine::Get().Frame(dt);
    list.Build(Engine::Get().scene(), 16.0f / 9.0f);
    const float z = list.views.at(0).position.z;
    if (i > 0) travel.push_back(z - last);
    last = z;
  }
  return travel;
}

// At 44.17 m/s a 0.02 s step covers 0.883 m while a 60 fps frame should show 0.736 m. Drawing the
// raw physics pose would give travels of 0 or 0.883, both far outside the 0.02 tolerance.
TEST_F(RenderListTest, CamerasOnAnInterpolatedBodyMoveEveryFrameAtAnyRate) {
  const float speed = 44.17f;  // m/s, 159 km/h
  for (float fps : {60.0f, 120.0f, 144.0f}) {
    Engine::Get().Reset();
    Glider g = MakeGlider(true, speed);
    RenderList list;
    // Lets physics get going before measuring: even at 144 fps three frames last 20.8 ms, just
    // over one 0.02 s step.
    Frames(3, 1.0f / fps);
    const std::vector<float> travel = CameraTravel(list, 40, 1.0f / fps);
    for (float t : travel) EXPECT_NEAR(t, speed / fps, 0.02f) << fps << " fps";
    // Game code still reads the physics pose: a whole number of steps' travel.
    const float steps = g.car->transform->position().z / (speed * 0.02f);
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
  }
}

TEST_F(RenderListTest, WithoutInterpolationTheCameraMovesOnlyOnPhysicsSteps) {
  MakeGlider(false, 44.17f);
  RenderList list;
  Frames(3);
  const std::vector<float> travel = CameraTravel(list, 30, 1.0f / 60.0f);
  // The 29 differences from 30 frames contain at least four of the stepless frames, wherever the
  // cycle of six begins.
  int still = 0;
  for (float t : travel) still += std::abs(t) < 1e-4f;
  EXPECT_GE(still, 4);  // one frame in six owes no step
}

// Blending from the old pose to the new one would draw the body somewhere between x = 0 and 500
// for a frame. Only x is compared, since z also carries the camera's offset of -6 and the body's
// own motion.
TEST_F(RenderListTest, ATeleportedBodyIsDrawnWhereItLandsAndItsShadowFollowsIt) {
  Glider g = MakeGlider(true, 10.0f);
  RenderList list;
  Frames(5);
  list.Build(Engine::Get().scene(), 1.5f);
  g.rb->SetPosition({500, 0, 500});
  Frames(1);
  list.Build(Engine::Get().scene(), 1.5f);
  EXPECT_NEAR(list.views.at(0).position.x, 500.0f, 0.01f);
  ASSERT_EQ(list.blobs.size(), 1u);
  EXPECT_NEAR(list.blobs[0].center.x, 500.0f, 0.01f);
  // The shadow is as long as the body box (plus a soft margin).
  EXPECT_NEAR(glm::length(list.blobs[0].ahead), 2.2f + 0.3f, 0.01f);
}

// Three cameras are active but only two views come out: of the full-window ones just the lowest
// depth is kept, while the inset is added after it. The inactive camera has the lowest depth of
// all, -5, and must still not win.
TEST_F(RenderListTest, MainCameraIsTheFullWindowOneOfLowestDepthAndInsetsFollow) {
  auto cam = [](const char* name, float depth, bool full, bool active) {
    GameObject* o = GameObject::Create(name);
    auto* c = o->AddComponent<Camera>();
    c->depth = depth;
    if (!full) c->viewportW = 0.3f;
    o->SetActive(active);
    return c;
  };
  cam("Apagada", -5, true, false);
  Camera* inset = cam("Espejo", 1, false, true);
  Camera* second = cam("Segunda", 0, true, true);
  Camera* first = cam("Primera", -1, true, true);
  RenderList list;
  list.Build(Engine::Get().scene(), 1.0f);
  ASSERT_EQ(list.views.size(), 2u);
  EXPECT_EQ(list.views[0].camera, first);
  EXPECT_EQ(list.views[1].camera, inset);
  EXPECT_EQ(Camera::Current(), first);
  EXPECT_TRUE(list.views[0].whole);
  EXPECT_FALSE(list.views[1].whole);
  // The rear view alone (the race cameras hidden) fills the window.
  first->gameObject->SetActive(false);
  // Both full-window cameras have to be hidden, otherwise the remaining one would be the main view
  // instead of the inset.
  second->gameObject->SetActive(false);
  list.Build(Engine::Get().scene(), 1.0f);
  ASSERT_EQ(list.views.size(), 1u);
  EXPECT_EQ(list.views[0].camera, inset);
  EXPECT_TRUE(list.views[0].whole);
}

// The canvas is 1440 units high and its width follows the aspect: 1440 × 16/9 = 2560, 1440 × 4/3 =
// 1920. Rects are measured from the bottom-left, so a 400 × 200 panel pinned top-right starts at
// 2560 - 400 = 2160 and 1440 - 200 = 1240.
TEST_F(RenderListTest, CanvasWidgetsComeInDrawingOrderWithTheirRectsInCanvasUnits) {
  GameObject* panel = GameObject::Create("Panel");
  auto* rt = panel->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};
  rt->pivot = {1, 1};
  rt->sizeDelta = {400, 200};
  panel->AddComponent<UIImage>();
  GameObject* label = GameObject::Create("Texto", panel->transform);
  // Stretched over its parent, the label must report the same rect as the panel.
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<UIText>()->SetText("Posición: 1/12");
  GameObject* hidden = GameObject::Create("Oculto", panel->transform);
  hidden->AddComponent<RectTransform>();
  hidden->AddComponent<UIText>();
  hidden->SetActive(false);

  RenderList list;
  list.Build(Engine::Get().scene(), 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(list.canvasWidth, 2560.0f);
  ASSERT_EQ(list.ui.size(), 2u);
  EXPECT_EQ(list.ui[0].kind, RenderList::UIKind::Image);
  EXPECT_EQ(list.ui[1].kind, RenderList::UIKind::Text);
  const Rect expected{2160, 1240, 400, 200};  // top-right corner of a 2560 × 1440 canvas
  EXPECT_EQ(list.ui[0].rect, expected);
  EXPECT_EQ(list.ui[1].rect, expected);
  // A narrower window keeps the height and narrows the canvas.
  list.Build(Engine::Get().scene(), 4.0f / 3.0f);
  EXPECT_FLOAT_EQ(list.canvasWidth, 1920.0f);
  EXPECT_FLOAT_EQ(list.ui[0].rect.x, 1520.0f);
}

TEST_F(RenderListTest, ATurnedWidgetTurnsItsChildrenAboutItsPivot) {
  // A proximity arrow: a turned group at the screen's centre, its image 260 units above it.
  GameObject* grupo = GameObject::Create("Flecha");
  auto* rt = grupo->AddComponent<RectTransform>();
  rt->sizeDelta = {0, 0};
  grupo->transform->SetLocalEulerAngles({0, 0, 90});  // a quarter turn counter-clockwise
  GameObject* img = GameObject::Create("Imagen", grupo->transform);
  auto* irt = img->AddComponent<RectTransform>();
  irt->anchoredPosition = {0, 260};
  irt->sizeDelta = {90, 120};
  img->AddComponent<UIImage>();
  RenderList list;
  list.Build(Engine::Get().scene(), 16.0f / 9.0f);
  ASSERT_EQ(list.ui.size(), 1u);
  // The rect stays unturned and the turn travels beside it as a 2 × 3 matrix over canvas points.
  // For a quarter turn about (1280, 720) that is x' = -y + 2000, y' = x - 560, which takes (1280,
  // 980) to (1020, 720).
  const auto& it = list.ui[0];
  ASSERT_TRUE(it.turned);
  const Vector2 c = it.rect.center();  // (1280, 980) before the turn
  EXPECT_NEAR(it.r00 * c.x + it.r01 * c.y + it.tx, 1280.0f - 260.0f, 1e-2f);  // now to the left of the centre
  EXPECT_NEAR(it.r10 * c.x + it.r11 * c.y + it.ty, 720.0f, 1e-2f);
}

TEST_F(RenderListTest, GatheringASteadySceneAllocatesNothing) {
  for (int i = 0; i < 22; ++i) MakeGlider(true, 30.0f);
  GameObject* label = GameObject::Create("Texto");
  label->AddComponent<RectTransform>();
  label->AddComponent<UIText>()->SetText("1:05.430");
  RenderList list;
  // Warm-up: the lists may grow to their working size here, before the counter exists.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    list.Build(Engine::Get().scene(), 16.0f / 9.0f);
  }
  AllocationCounter allocations;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    list.Build(Engine::Get().scene(), 16.0f / 9.0f);
  }
  EXPECT_EQ(allocations.count(), 0u);
  // Shows that the frames counted really gathered all 22 cars, so zero allocations can't come from
  // empty lists.
  EXPECT_EQ(list.blobs.size(), 22u);
  EXPECT_EQ(list.meshes.size(), 22u);
}

}  // namespace
