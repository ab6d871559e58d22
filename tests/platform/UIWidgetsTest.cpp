/*
 * Covers layout rectangles, image fill, and the templates that build UI rows. A RectTransform
 * computes its rectangle from the parent's rectangle alone, so those cases need no real hierarchy.
 * An ObjectTemplate wraps a builder function, given directly or found by its registered path, and
 * Instantiate runs it and puts the result under a parent. The Marca component counts Awake calls
 * to show that a copy wakes exactly once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/ObjectTemplate.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace {

class UIWidgets : public EngineFixture {};

TEST_F(UIWidgets, RectTransformPlacesItselfInTheParentRect) {
  const Rect parent{100, 50, 400, 200};
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  // Rectangles are x, y, width, height with y growing upwards. In the corner case the anchor is
  // (100, 250) and the offset moves the pivot to (110, 230); the pivot is the top edge, so the
  // bottom lies 30 lower at 200. When the anchors are apart, sizeDelta is added to the span
  // between them: 400 - 20 = 380.
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
      {"top-left corner, pivot at its own top-left, moved in",
       {0, 1}, {0, 1}, {0, 1}, {10, -20}, {80, 30}, {110, 200, 80, 30}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
      {"horizontal strip along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {100, 55, 400, 60}},
  };
  for (const Case& c : cases) {
    GameObject* obj = GameObject::Create("r");
    auto* rt = obj->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    // Exact comparison works because the fractions used are 0, 0.5 and 1, which floats hold
    // without rounding.
    EXPECT_EQ(rt->RectIn(parent), c.expected) << c.what;
  }
  GameObject* obj = GameObject::Create("lleno");
  auto* rt = obj->AddComponent<RectTransform>();
  rt->Stretch();
  EXPECT_EQ(rt->RectIn(parent), parent);
}

TEST_F(UIWidgets, UIImageOnlyAFilledImageDrawsPartlyAndTheFractionStaysInRange) {
  GameObject* obj = GameObject::Create("barra");
  auto* img = obj->AddComponent<UIImage>();
  img->fillAmount = 0.25f;
  EXPECT_EQ(img->VisibleFraction(), 1.0f);  // Simple ignores the fill
  img->type = UIImage::Type::Filled;
  EXPECT_EQ(img->VisibleFraction(), 0.25f);
  // The setter clamps the stored value itself, while a direct write to the field is only limited
  // when VisibleFraction reads it.
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount, 1.0f);
  img->SetFillAmount(-0.5f);
  EXPECT_EQ(img->fillAmount, 0.0f);
  // Written directly, out-of-range and NaN values are still drawn in range.
  img->fillAmount = 3.0f;
  EXPECT_EQ(img->VisibleFraction(), 1.0f);
  // NaN fails every ordered comparison, so a clamp made only of less-than and greater-than tests
  // could let it through.
  img->fillAmount = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(img->VisibleFraction(), 0.0f);
}

struct Marca : Component {
  int awakes = 0;
  void Awake() override { ++awakes; }
};

GameObject* ConstruirFila() {
  GameObject* fila = GameObject::Create("Fila");
  fila->transform->localPosition = Vector3(7, 7, 7);  // the copy is placed at its parent's origin anyway
  fila->AddComponent<Marca>();
  for (const char* n : {"Posicion", "Nombre", "Puntos"}) GameObject::Create(n, fila->transform)->AddComponent<UIText>();
  return fila;
}

// A namespace-scope object, so its constructor registers the path during static initialization,
// before a test looks it up.
TemplateRegistration filaRegistrada("Prueba/UI/Fila", ConstruirFila);

class ObjectTemplateTest : public EngineFixture {};

TEST_F(ObjectTemplateTest, CopiesGoUnderTheParentInOrderAndWakeOnce) {
  GameObject* lista = GameObject::Create("Lista");
  lista->transform->localPosition = Vector3(0, 100, 0);
  // The same builder is reached both ways, so a direct template and a registered one must behave
  // alike.
  for (const ObjectTemplate& t : {ObjectTemplate(ConstruirFila), ObjectTemplate::FromPath("Prueba/UI/Fila")}) {
    GameObject* a = t.Instantiate(lista->transform);
    GameObject* b = t.Instantiate(lista->transform);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Counted from the end because the second pass of the loop adds its copies after those of the
    // first.
    EXPECT_EQ(lista->transform->GetChild(lista->transform->childCount() - 2), a->transform);
    EXPECT_EQ(lista->transform->GetChild(lista->transform->childCount() - 1), b->transform);
    EXPECT_EQ(a->transform->localPosition, Vector3::zero());
    EXPECT_EQ(a->transform->position(), Vector3(0, 100, 0));
    EXPECT_EQ(a->GetComponent<Marca>()->awakes, 1);
    ASSERT_EQ(a->transform->childCount(), 3);
    EXPECT_NE(a->transform->GetChild(2)->gameObject->GetComponent<UIText>(), nullptr);
  }
  // Two templates with two copies apiece.
  EXPECT_EQ(lista->transform->childCount(), 4);
}

TEST_F(ObjectTemplateTest, AnEmptyReferenceOrABuilderThatMakesNothingLogsAndGivesNull) {
  LogCapture log;
  GameObject* lista = GameObject::Create("Lista");
  EXPECT_TRUE(ObjectTemplate().empty());
  EXPECT_EQ(ObjectTemplate().Instantiate(lista->transform), nullptr);
  // A builder may return null; Instantiate has to pass that on instead of attaching it to the
  // parent.
  EXPECT_EQ(ObjectTemplate([]() -> GameObject* { return nullptr; }).Instantiate(lista->transform), nullptr);
  EXPECT_EQ(ObjectTemplate::FromPath("Prueba/UI/NoExiste").Instantiate(lista->transform), nullptr);
  // One line for each of the three failed Instantiate calls; asking empty() logs nothing.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(lista->transform->childCount(), 0);
}

}  // namespace
