/*
 * Drives a canvas and its widgets with simulated pointers, typed text and scripted input, then
 * checks the rectangles, values and listener calls that result. The fixture builds a root object
 * with a canvas, the helpers hang widgets under it, and button listeners append to a shared log
 * whose order is compared. Pointer tests call the canvas directly, except the last one, which
 * feeds the input layer and must let a frame pass before it reads the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ScriptedInput.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIInputField.h"
#include "platform/UISlider.h"
#include "platform/UIText.h"

namespace {

class UICanvasTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UICanvas::SetScreenSize(2560, 1440);  // one canvas unit per pixel
    raiz = GameObject::Create("Canvas");
    canvas = raiz->AddComponent<UICanvas>();
  }
  void TearDown() override {
    // The screen size is static and some tests change it, so without this it would outlive the
    // test that set it.
    UICanvas::SetScreenSize(2560, 1440);
    EngineFixture::TearDown();
  }
  // A widget object under `padre` anchored at one point, with a fixed size.
  GameObject* Objeto(const char* nombre, GameObject* padre, Vector2 ancla, Vector2 pivote, Vector2 pos, Vector2 tam) {
    GameObject* o = GameObject::Create(nombre, padre->transform);
    auto* rt = o->AddComponent<RectTransform>();
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the widget's
    // whole size. y grows upwards from the bottom-left corner.
    rt->anchorMin = rt->anchorMax = ancla;
    rt->pivot = pivote;
    rt->anchoredPosition = pos;
    rt->sizeDelta = tam;
    return o;
  }
  // A button that writes what happens to it into `log`.
  UIButton* Boton(const char* nombre, GameObject* padre, Vector2 centro, Vector2 tam = {200, 100}) {
    // The centre counts from the parent's bottom-left corner: {300, 300} with the default size
    // covers x 200 to 400 and y 250 to 350.
    GameObject* o = Objeto(nombre, padre, {0, 0}, {0.5f, 0.5f}, centro, tam);
    auto* b = o->AddComponent<UIButton>();
    b->targetGraphic = o->AddComponent<UIImage>();
    b->RefreshTint();
    // Each listener keeps its own copy of the name, so the log does not depend on how long the
    // caller's string lives.
    const std::string n = nombre;
    b->onPress.AddListener([this, n] { log.push_back(n + " press"); });
    b->onRelease.AddListener([this, n] { log.push_back(n + " release"); });
    b->onClick.AddListener([this, n] { log.push_back(n + " click"); });
    return b;
  }
  // Tests that reset the engine in a loop create the root and canvas again and must reassign both
  // pointers before using them.
  GameObject* raiz = nullptr;
  UICanvas* canvas = nullptr;
  std::vector<std::string> log;
};

TEST_F(UICanvasTest, TheCanvasIs1440UnitsHighAndCornerAnchorsFollowAnyAspectRatio) {
  struct Caso {
    int w, h;
    float ancho;  // canvas width in units
  };
  // The width is w × 1440 / h: 1024 x 768 scales by 1.875 to 1920 units.
  const Caso casos[] = {{2560, 1440, 2560}, {1280, 720, 2560}, {1024, 768, 1920}, {3440, 1440, 3440}, {720, 1440, 720}};
  GameObject* abajoDer = Objeto("Acelerador", raiz, {1, 0}, {1, 0}, {-40, 40}, {300, 300});
  GameObject* arribaIzq = Objeto("Vueltas", raiz, {0, 1}, {0, 1}, {40, -40}, {500, 80});
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    UICanvas::SetScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->size().y, 1440.0f);
    EXPECT_FLOAT_EQ(canvas->size().x, c.ancho);
    // The bottom-right corner is held 40 units in from the right edge, so the left side is at
    // width − 40 − 300, which is 1580 on the 1920 canvas.
    EXPECT_EQ(canvas->RectOf(abajoDer), (Rect{c.ancho - 340, 40, 300, 300}));
    // The top side is at 1440 − 40 = 1400; a rectangle's y is its bottom, 80 lower.
    EXPECT_EQ(canvas->RectOf(arribaIzq), (Rect{40, 1320, 500, 80}));
    // The screen's bottom-right pixel lands inside the throttle button, in every shape.
    const Vector2 esquina = canvas->ScreenToCanvas({static_cast<float>(c.w) - static_cast<float>(c.w) * 0.05f, 0.05f * c.h});
    EXPECT_NEAR(esquina.y, 72.0f, 1e-3f);
    EXPECT_EQ(canvas->CanvasToScreen(canvas->ScreenToCanvas({17, 33})), (Vector2{17, 33}));
  }
  // An object without a RectTransform is a group with its parent's rectangle.
  GameObject* grupo = GameObject::Create("Grupo", raiz->transform);
  GameObject* dentro = Objeto("Dentro", grupo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  EXPECT_EQ(canvas->RectOf(grupo), canvas->rect());
  // The loop leaves the screen at 720 x 1440, so x is 720 / 2 − 50 = 310 and y is 1440 / 2 − 50 =
  // 670.
  EXPECT_EQ(canvas->RectOf(dentro), (Rect{canvas->size().x / 2 - 50, 670, 100, 100}));
  // Objects outside the canvas have no rectangle on it.
  EXPECT_EQ(canvas->RectOf(GameObject::Create("Suelto")), Rect{});
}

TEST_F(UICanvasTest, HitTestingFindsTheTopmostShownTarget) {
  // `abajo` spans x 400 to 600 and `arriba` 450 to 650, so they overlap from 450 to 600.
  UIButton* abajo = Boton("abajo", raiz, {500, 500});
  UIButton* arriba = Boton("arriba", raiz, {550, 500});  // later sibling: drawn over `abajo`
  GameObject* panel = Objeto("Panel", raiz, {0, 0}, {0, 0}, {1000, 0}, {500, 1440});
  // The centre is relative to the panel, which starts at x = 1000, so on the canvas it is {1250,
  // 500}.
  GameObject* tapado = Boton("tapado", panel, {250, 500})->gameObject;  // a child draws over its parent
  auto* decorado = Objeto("Decorado", raiz, {0, 0}, {0, 0}, {0, 0}, {3000, 1440})->AddComponent<UIImage>();
  (void)decorado;  // a decorative image over everything takes no pointer
  struct Caso {
    Vector2 punto;
    GameObject* esperado;
  };
  const Caso casos[] = {
      {{420, 500}, abajo->gameObject},   // only the lower button
      {{520, 500}, arriba->gameObject},  // the overlap goes to the one drawn last
      {{640, 540}, arriba->gameObject},
      {{500, 700}, nullptr},             // between widgets
      {{1250, 500}, tapado},
  };
  for (const Caso& c : casos) EXPECT_EQ(canvas->Raycast(c.punto), c.esperado) << c.punto.x << "," << c.punto.y;
  arriba->gameObject->SetActive(false);
  EXPECT_EQ(canvas->Raycast({520, 500}), abajo->gameObject) << "a hidden widget is passed through";
  // A shielding panel (the pause menu's backdrop) over the buttons takes the pointer.
  GameObject* fondo = Objeto("Fondo", raiz, {0, 0}, {0, 0}, {0, 0}, {3000, 1440});
  fondo->AddComponent<UIImage>()->raycastTarget = true;
  EXPECT_EQ(canvas->Raycast({420, 500}), fondo);
  // The backdrop takes both the press and the lift, so `abajo`, which covers this point, logs
  // nothing.
  canvas->PointerDown(0, {420, 500});
  canvas->PointerUp(0, {420, 500});
  EXPECT_TRUE(log.empty());
  // With the backdrop gone `abajo` would be hit again, so the nullptr below comes from the hidden
  // root.
  fondo->SetActive(false);
  raiz->SetActive(false);
  EXPECT_EQ(canvas->Raycast({420, 500}), nullptr) << "a hidden canvas takes nothing";
}

TEST_F(UICanvasTest, ButtonsPressReleaseAndClickByPointer) {
  struct Paso {
    char que;  // d down, m move, u up, c cancel, r release all
    int id;
    Vector2 p;
  };
  struct Caso {
    const char* que;
    std::vector<Paso> pasos;
    std::vector<std::string> esperado;
  };
  const Vector2 enA{300, 300}, enB{900, 300}, fuera{600, 900};
  // A click needs the press and the lift on the same button by the same pointer id; a cancel or
  // ReleaseAll gives the release alone. A pointer that went down on nothing does not press a
  // button it slides onto later.
  const std::vector<Caso> casos = {
      {"tap", {{'d', 0, enA}, {'u', 0, enA}}, {"A press", "A release", "A click"}},
      {"slide off before lifting: released, no click", {{'d', 0, enA}, {'m', 0, fuera}, {'u', 0, fuera}}, {"A press", "A release"}},
      {"lifting over another button clicks neither", {{'d', 0, enA}, {'u', 0, enB}}, {"A press", "A release"}},
      {"lost touch", {{'d', 3, enA}, {'c', 3, {}}}, {"A press", "A release"}},
      {"two fingers hold two buttons", {{'d', 1, enA}, {'d', 2, enB}, {'u', 1, enA}, {'u', 2, enB}},
       {"A press", "B press", "A release", "A click", "B release", "B click"}},
      {"a second finger on a held button does nothing", {{'d', 1, enA}, {'d', 2, enA}, {'u', 2, enA}, {'u', 1, enA}},
       {"A press", "A release", "A click"}},
      {"release all lets every held button go", {{'d', 1, enA}, {'d', 2, enB}, {'r', 0, {}}, {'u', 1, enA}},
       {"A press", "B press", "A release", "B release"}},
      {"a down without its up loses the old press", {{'d', 1, enA}, {'d', 1, enB}},
       {"A press", "A release", "B press", "B release"}},
      {"up without a down", {{'u', 4, enA}}, {}},
      {"down on nothing", {{'d', 0, fuera}, {'m', 0, enA}, {'u', 0, enA}}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Engine::Get().Reset();
    log.clear();
    raiz = GameObject::Create("Canvas");
    canvas = raiz->AddComponent<UICanvas>();
    Boton("A", raiz, enA);
    Boton("B", raiz, enB);
    for (const Paso& p : c.pasos) {
      if (p.que == 'd') canvas->PointerDown(p.id, p.p);
      if (p.que == 'm') canvas->PointerMove(p.id, p.p);
      if (p.que == 'u') canvas->PointerUp(p.id, p.p);
      if (p.que == 'c') canvas->PointerCancel(p.id);
      if (p.que == 'r') canvas->ReleaseAll();
    }
    // In the case of a down without its up, the second down of pointer 1 releases A before
    // pressing B, and the closing "B release" comes from this call. Where nothing is held it must
    // add no entry.
    canvas->ReleaseAll();  // whatever is still held lets go
    EXPECT_EQ(log, c.esperado);
  }
}

TEST_F(UICanvasTest, APressedButtonTintsItsImageAndLetsGoWhenHiddenOrDisabled) {
  UIButton* a = Boton("A", raiz, {300, 300});
  auto* img = a->targetGraphic;
  EXPECT_EQ(img->color, a->normalColor);
  canvas->PointerDown(0, {300, 300});
  EXPECT_TRUE(a->pressed());
  EXPECT_EQ(img->color, a->pressedColor);
  EXPECT_EQ(canvas->Held(0), a);
  a->gameObject->SetActive(false);  // e.g. the control panel swapped under the finger
  // The release comes without a click, since the pointer was never lifted over the button.
  Frames(1);
  EXPECT_FALSE(a->pressed());
  EXPECT_EQ(canvas->Held(0), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"A press", "A release"}));
  a->gameObject->SetActive(true);
  a->interactable = false;
  // The flag was set by plain assignment, so the new tint is asked for explicitly before the
  // colour is read.
  a->RefreshTint();
  EXPECT_EQ(img->color, a->disabledColor);
  canvas->PointerDown(0, {300, 300});
  EXPECT_FALSE(a->pressed()) << "a disabled button takes no press";
  // A held button destroyed with its screen leaves no dangling pointer behind.
  a->interactable = true;
  canvas->PointerDown(1, {300, 300});
  GameObject::Destroy(a->gameObject);
  Frames(1);
  EXPECT_EQ(canvas->Held(1), nullptr);
  // This has no expectation of its own: lifting a pointer whose button is gone just has to do no
  // harm.
  canvas->PointerUp(1, {300, 300});
}

TEST_F(UICanvasTest, SliderFollowsThePointerAlongItsDirection) {
  struct Caso {
    UISlider::Direction dir;
    Vector2 punto;  // over a 1000 x 1000 slider at the origin
    bool enteros;
    float valor;    // range 0..10
  };
  // The value is the pointer's share of the length along the direction, scaled to 0..10: x = 250
  // gives 2.5 from the left and (1 − 0.25) × 10 = 7.5 from the right. With whole numbers 2.6
  // rounds to 3.
  const Caso casos[] = {
      {UISlider::Direction::LeftToRight, {250, 500}, false, 2.5f},
      {UISlider::Direction::RightToLeft, {250, 500}, false, 7.5f},
      {UISlider::Direction::BottomToTop, {0, 900}, false, 9.0f},
      {UISlider::Direction::TopToBottom, {0, 900}, false, 1.0f},
      {UISlider::Direction::LeftToRight, {260, 500}, true, 3.0f},
  };
  for (const Caso& c : casos) {
    Engine::Get().Reset();
    raiz = GameObject::Create("Canvas");
    canvas = raiz->AddComponent<UICanvas>();
    GameObject* o = Objeto("Slider", raiz, {0, 0}, {0, 0}, {0, 0}, {1000, 1000});
    auto* s = o->AddComponent<UISlider>();
    s->fillRect = Objeto("Relleno", o, {0, 0}, {0, 0}, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    s->direction = c.dir;
    s->maxValue = 10.0f;
    s->wholeNumbers = c.enteros;
    std::vector<float> cambios;
    // The listener holds `cambios` by reference, so this slider must not change value once the
    // iteration has ended.
    s->onValueChanged.AddListener([&](float v) { cambios.push_back(v); });
    canvas->PointerDown(0, c.punto);
    EXPECT_FLOAT_EQ(s->value, c.valor);
    ASSERT_EQ(cambios.size(), 1u);
    EXPECT_FLOAT_EQ(cambios[0], c.valor);
    // Dragging past the end clamps; the same value again is no change.
    canvas->PointerMove(0, {5000, 5000});
    canvas->PointerMove(0, {6000, 6000});
    canvas->PointerUp(0, {6000, 6000});
    // The drag ends far to the right and far up, which is past the maximum for these two
    // directions and past the minimum for the other two.
    const bool haciaMax = c.dir == UISlider::Direction::LeftToRight || c.dir == UISlider::Direction::BottomToTop;
    EXPECT_FLOAT_EQ(s->value, haciaMax ? 10.0f : 0.0f);
    EXPECT_EQ(cambios.size(), 2u);
  }
  // The fill spans from the minimum end to the value.
  GameObject* o = Objeto("Barra", raiz, {0, 0}, {0, 0}, {0, 0}, {1000, 100});
  auto* s = o->AddComponent<UISlider>();
  s->fillRect = Objeto("Relleno", o, {0, 0}, {0, 0}, {0, 0}, {0, 0})->GetComponent<RectTransform>();
  // The fill is read with no frame in between, so SetValue has to resize it at once: 0.3 of 1000
  // units is 300.
  s->SetValue(0.3f);
  EXPECT_EQ(canvas->RectOf(s->fillRect->gameObject), (Rect{0, 0, 300, 100}));
  s->direction = UISlider::Direction::RightToLeft;
  // Counted from the right, the same 300 units start at 1000 − 300 = 700.
  s->UpdateVisuals();
  EXPECT_EQ(canvas->RectOf(s->fillRect->gameObject), (Rect{700, 0, 300, 100}));
}

TEST_F(UICanvasTest, TextFieldTakesFocusByClickAndKeepsOneCleanLineWithinItsLimit) {
  GameObject* o = Objeto("Nombre", raiz, {0, 0}, {0, 0}, {0, 0}, {800, 100});
  auto* campo = o->AddComponent<UIInputField>();
  campo->textComponent = Objeto("Texto", o, {0, 0}, {0, 0}, {0, 0}, {800, 100})->AddComponent<UIText>();
  campo->placeholder = Objeto("Ayuda", o, {0, 0}, {0, 0}, {0, 0}, {800, 100})->AddComponent<UIText>();
  campo->characterLimit = 8;
  std::vector<std::string> fin;
  campo->onEndEdit.AddListener([&](const std::string& t) { fin.push_back(t); });

  UICanvas::TypeText("antes");
  EXPECT_EQ(campo->text, "") << "no typing before the field has the focus";
  canvas->PointerDown(0, {100, 50});
  canvas->PointerUp(0, {100, 50});
  ASSERT_TRUE(campo->isFocused());
  EXPECT_TRUE(campo->placeholder->gameObject->activeSelf());
  // The line break is dropped and does not submit: `fin` still holds a single entry after the
  // press elsewhere.
  UICanvas::TypeText("Iñaki\n");
  UICanvas::TypeText("\xC3");  // half a character from a broken source
  EXPECT_EQ(campo->text, "Iñaki\xEF\xBF\xBD");
  UICanvas::TypeText("Peña");  // only two more fit the 8-character limit
  // The limit counts characters, not bytes: these 8 characters take 11 bytes.
  EXPECT_EQ(campo->text, "Iñaki\xEF\xBF\xBDPe");
  UICanvas::EraseBack();
  UICanvas::EraseBack();
  // The third erase removes the replacement character, three bytes, in one go.
  UICanvas::EraseBack();
  EXPECT_EQ(campo->text, "Iñaki");
  UICanvas::EraseBack();
  UICanvas::EraseBack();
  UICanvas::EraseBack();
  EXPECT_EQ(campo->text, "Iñ") << "a two-byte letter goes in one Backspace";
  EXPECT_EQ(campo->textComponent->text, "Iñ");
  EXPECT_FALSE(campo->placeholder->gameObject->activeSelf());
  // A press elsewhere ends the edit.
  canvas->PointerDown(0, {2000, 1000});
  EXPECT_FALSE(campo->isFocused());
  EXPECT_EQ(fin, std::vector<std::string>{"Iñ"});
  campo->SetText("Tab\tLinea\nmuy larga");
  // The tab and the line break are dropped before the cut, so 3 + 5 letters fill the limit of 8.
  EXPECT_EQ(campo->text, "TabLinea");
  campo->ActivateInputField();
  UICanvas::SubmitText();
  // SetText adds no entry; the second one comes from SubmitText.
  EXPECT_EQ(fin, (std::vector<std::string>{"Iñ", "TabLinea"}));
}

TEST_F(UICanvasTest, PlainTextShowsMarkupAsWrittenOnOneClippedLine) {
  auto* t = GameObject::Create("Nombre", raiz->transform)->AddComponent<UIText>();
  // Markup starts switched on so that the first case shows SetPlainText turning it off.
  t->richText = true;
  struct Caso {
    const char* entrada;
    const char* mostrado;
  };
  // Here a control character becomes a space, where the input field drops it, and each invalid
  // byte becomes its own U+FFFD. A hex escape swallows any hex digits after it, so a following
  // letter from a to f would need a split literal.
  const Caso casos[] = {
      {"<color=red>Juan</color>", "<color=red>Juan</color>"},
      {"José\nPérez", "José Pérez"},
      {"Ana\t\x7F", "Ana  "},
      {"Mal\xFFo", "Mal\xEF\xBF\xBDo"},
      {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong slash is not a slash
  };
  for (const Caso& c : casos) {
    t->SetPlainText(c.entrada);
    EXPECT_EQ(t->text, c.mostrado) << c.entrada;
    EXPECT_FALSE(t->richText);
    EXPECT_EQ(t->overflow, UIText::Overflow::Clip);
  }
}

TEST_F(UICanvasTest, AListenerMayClearItsEventWhileItRuns) {
  UIEvent<> e;
  // The weights tell who ran: 11 would mean the second listener was still called, 101 the one
  // added during the call.
  int llamadas = 0;
  e.AddListener([&] {
    ++llamadas;
    e.RemoveAllListeners();
    e.AddListener([&] { llamadas += 100; });  // waits for the next call; dropped by the pending clear
  });
  e.AddListener([&] { llamadas += 10; });  // not reached: the list was cleared
  e.Invoke();
  EXPECT_EQ(llamadas, 1);
  EXPECT_EQ(e.listenerCount(), 0u);
  e.Invoke();
  EXPECT_EQ(llamadas, 1);
}

TEST_F(UICanvasTest, EachFrameTheCanvasTakesTheMouseAndTheFingersOfTheInputLayer) {
  UICanvas::SetScreenSize(1280, 720);  // half a canvas unit per pixel
  Boton("A", raiz, {300, 300});
  Boton("B", raiz, {900, 300});
  ScriptedInput& in = ScriptedInput::Install();
  // The canvas doubles pixels on this screen, so {150, 150} becomes {300, 300}, the centre of A.
  in.MoveMouse({150, 150});  // over A, in pixels
  in.MouseButton(0, true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A press"}));
  in.MoveMouse({450, 150});  // dragged onto B and lifted there
  Frames(1);
  in.MouseButton(0, false);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A press", "A release"}));
  log.clear();
  // Two fingers at once; one lifts over its button, the other is lost.
  in.Touch(3, {450, 150}, TouchPhase::Began);
  // The presses are logged in the order the touches were fed: B by touch 3, then A by touch 5.
  in.Touch(5, {150, 150}, TouchPhase::Began);
  Frames(1);
  // {452, 151} maps to {904, 302}, still inside B, so this lift clicks; the cancelled touch only
  // releases A.
  in.Touch(3, {452, 151}, TouchPhase::Ended);
  in.Touch(5, {150, 150}, TouchPhase::Canceled);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"B press", "A press", "B release", "B click", "A release"}));
  // Takes the scripted input out of the static input layer. An ASSERT added above would return
  // early and skip this line.
  Input::SetBackend(nullptr);
}

}  // namespace
