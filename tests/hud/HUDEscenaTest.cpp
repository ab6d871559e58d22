/*
 * Checks the race overlay as a whole: its memory use, its wiring inside a loaded race scene, and
 * the geometry of what it draws. Apart from the scene test, which loads "Toay" and finds the car
 * by tag, the tests have ArmarHUD build the overlay, run frames so that it settles, and then read
 * rectangles through the canvas. Text is measured with a Font loaded by the test itself, using
 * each label's own font size and rectangle. Settings travel through the stored keys in Claves, so
 * they are written before the overlay or scene that depends on them is built.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "data/Claves.h"
#include "hud/HUDFixture.h"
#include "hud/ProximidadAlAuto.h"
#include "platform/Font.h"
#include "platform/SceneManager.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "race/JXDelta.h"
#include "race/JXTiempos.h"

namespace {

class HUDEscenaTest : public HUDFixture {};

TEST_F(HUDEscenaTest, SteadyFramesOfTheOverlayAllocateNothing) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);
  for (int i = 0; i < 6; ++i) {
    GameObject* ia = GameObject::Create("IA");
    ia->tag = "AutoIA";
    // The six cars trail off behind the origin, from (0, 0, -4) to (10, 0, -19), so the first one
    // is close enough to light an arrow.
    ia->transform->SetPosition({2.0f * i, 0, -4.0f - 3.0f * i});
  }
  ArmarHUD();
  controlador->MinimasRPM = 1000;
  controlador->CorteRPM = 9000;
  controlador->NaftaMaxima = 100.0f;
  controlador->Nafta = 50.0f;
  delta->activada = true;
  tiempos->offTracks = true;
  tiempos->mejorVuelta = 81.25f;
  resultados->AutosPorPosicion.resize(12);
  resultados->AutosPorPosicion[3].id = "Jugador";
  Frames(60 * 10);  // lights out, every label written at its longest
  // Counting starts only after the warm-up, so buffers that grow to their full size on first use
  // are not charged to the steady frames.
  AllocationCounter allocations;
  for (int i = 0; i < 120; ++i) {
    // Each frame changes the values on show, so labels are really rewritten. Speed runs from 100
    // to 219, revs from 2000 to 7950 (under the 9000 limit), the gear cycles 1 to 6, and the delta
    // goes from -1.0 to about 1.02, passing through both signs.
    controlador->Velocidad = 100.0f + static_cast<float>(i);
    controlador->RPM = 2000 + 50 * i;
    controlador->CambioActual = 1 + i % 6;
    delta->tiempoDelta = -1.0f + 0.017f * static_cast<float>(i);
    tiempos->ultimaVuelta = 80.0f + 0.01f * static_cast<float>(i);
    if (i % 40 == 0) hud->OfftracksReset();
    Frames(1);
  }
  EXPECT_EQ(allocations.count(), 0u);
  // A lit arrow proves that the proximity code was at work; otherwise a count of zero could come
  // from an idle overlay.
  EXPECT_TRUE(autoObj->GetComponent<ProximidadAlAuto>()->flechitasHUD[0]->activeSelf());
}

TEST_F(HUDEscenaTest, TheRaceScenesPlayerCarCarriesTheOverlayWiredToItsComponents) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);  // the final: race layout and lights
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Frames(2);
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  ASSERT_NE(jugador, nullptr);
  auto* h = jugador->GetComponent<JXHUD>();
  auto* s = jugador->GetComponent<JXSpotter>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(jugador->GetComponent<ProximidadAlAuto>(), nullptr);
  EXPECT_EQ(h->auto_, jugador->GetComponent<JXControlador>());
  EXPECT_EQ(s->auto_, h->auto_);
  // The equality above would also hold for two null pointers, so this check gives it meaning.
  EXPECT_NE(h->auto_, nullptr);
  EXPECT_EQ(h->txtVelocidad[0]->text, "0 km/h");
  EXPECT_NE(h->resultados, nullptr);
  EXPECT_NE(h->managerPista, nullptr);
  EXPECT_NE(h->managerSesion, nullptr);
  EXPECT_NE(h->semaforo, nullptr);
  EXPECT_EQ(h->delta, jugador->GetComponent<JXDelta>());
  // The timing component sits on the car's "Sensor" child, not on the car itself; the overlay and
  // the spotter must share that one instance, and it must point back to the spotter.
  auto* t = jugador->transform->Find("Sensor")->gameObject->GetComponent<JXTiempos>();
  EXPECT_EQ(h->tiempos, t);
  EXPECT_EQ(s->tiempos, t);
  EXPECT_EQ(t->spotter, s);
  EXPECT_NE(h->anuncios, nullptr);
  EXPECT_TRUE(h->HUDCarrera[0]->activeInHierarchy());
  EXPECT_FALSE(h->HUDPractica[0]->activeInHierarchy());
  EXPECT_TRUE(h->semaforoObj->activeInHierarchy());
  EXPECT_EQ(h->txtVueltasRace->text, "0/" + std::to_string(Claves::OpcionesVueltas.Leer()) + " vueltas");
  // rfind with start 0 can match only at the beginning, so this is a prefix test that leaves the
  // position itself open.
  EXPECT_EQ(h->txtPosicionRace->text.rfind("Posición: ", 0), 0u);
  EXPECT_EQ(jugador->GetComponent<ProximidadAlAuto>()->autosIA.size(),
            GameObject::FindGameObjectsWithTag("AutoIA").size());
  // Each arrow draws its picture (an arrow pointing up, wider at the head), not a flat block.
  for (GameObject* flecha : jugador->GetComponent<ProximidadAlAuto>()->flechitasHUD) {
    const auto* img = flecha->transform->GetChild(0)->gameObject->GetComponent<UIImage>();
    ASSERT_NE(img->sprite, nullptr);
    const Texture& t = *img->sprite;
    EXPECT_LT(t.GetPixel(4, 4).a, 0.1f) << "a corner is transparent";
    EXPECT_GT(t.GetPixel(t.width / 2, t.height / 2).a, 0.9f);
    EXPECT_GT(t.GetPixel(t.width / 2, t.height / 2).r, 0.9f) << "white inside, so the tint shows";
    // Both this and the next check read the same column, an eighth of the way in. In a 64 by 64
    // picture, (8, 32) must be opaque and (8, 56) clear, which tells a head from a shaft, with
    // rows counted from the top.
    EXPECT_GT(t.GetPixel(t.width / 8, t.height / 2).a, 0.5f) << "the head spans the width";
    EXPECT_LT(t.GetPixel(t.width / 8, t.height * 7 / 8).a, 0.1f) << "the shaft is narrow";
  }
}

}  // namespace

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: with x spans 0 to
// 10 and 10 to 20, 10 < 10 fails.
bool Encima(const Rect& a, const Rect& b) {
  return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
}

// Bounds are inclusive here, so a box flush with the border of the other still counts as inside.
bool Dentro(const Rect& a, const Rect& b) {
  return a.x >= b.x && a.y >= b.y && a.max().x <= b.max().x && a.max().y <= b.max().y;
}

// Every control and read-out of the race screen fits the canvas and none
// covers another, in both layouts and steering modes, from 4:3 to 21:9.
TEST_F(HUDEscenaTest, TheOverlayFitsEveryLandscapeScreenWithoutOverlaps) {
  ArmarHUD();
  Frames(1);
  // Shown now and then: check them as if they were up.
  for (GameObject* o : {hud->txtOfftracks, hud->semaforoObj, spotter->objRadio, hud->panelDelta}) o->SetActive(true);
  const char* paneles[] = {"Instrumentos", "Tilteando", "Practica", "Carrera", "Delta", "Radio", "Offtracks", "Semaforo"};
  struct Pantalla {
    int w, h;
  };
  for (const Pantalla p : {Pantalla{1024, 768}, Pantalla{1280, 800}, Pantalla{1920, 1080}, Pantalla{2340, 1080},
                           Pantalla{3440, 1440}}) {
    UICanvas::SetScreenSize(p.w, p.h);
    for (int esquema = 0; esquema < 2; ++esquema)
      for (bool tilt : {false, true})
        for (bool carrera : {false, true}) {
          SCOPED_TRACE(testing::Message() << p.w << "x" << p.h << " esquema " << esquema << (tilt ? " tilt" : "")
                                          << (carrera ? " carrera" : ""));
          // The scheme is stored before SetearEsquema is called, so that the call can see the new
          // value. The loops cover 5 screens, 2 schemes, 2 steering modes and 2 layouts, 40
          // combinations in all.
          Claves::OpcionesControlesEsquema.Guardar(esquema);
          hud->SetearEsquema();
          tilt ? hud->TouchTilteando() : hud->TouchConBoton();
          hud->HUDPractica[0]->SetActive(!carrera);
          hud->HUDCarrera[0]->SetActive(carrera);
          std::vector<std::pair<std::string, Rect>> cajas;
          for (UIButton* b : canvasObj->GetComponentsInChildren<UIButton>())
            cajas.emplace_back(b->gameObject->name, canvas->RectOf(b->gameObject));
          for (UIImage* img : canvasObj->GetComponentsInChildren<UIImage>())
            for (const char* n : paneles)
              if (img->gameObject->name == n) cajas.emplace_back(n, canvas->RectOf(img->gameObject));
          // Panels are matched by object name and an unmatched name is skipped silently, so this
          // minimum keeps a renamed object or an empty list from passing unnoticed.
          ASSERT_GE(cajas.size(), 12u);
          for (std::size_t i = 0; i < cajas.size(); ++i) {
            EXPECT_TRUE(Dentro(cajas[i].second, canvas->rect())) << cajas[i].first;
            // Starting at i + 1 compares each pair once and never a box with itself; 12 boxes give
            // 66 pairs.
            for (std::size_t j = i + 1; j < cajas.size(); ++j)
              EXPECT_FALSE(Encima(cajas[i].second, cajas[j].second)) << cajas[i].first << " / " << cajas[j].first;
          }
        }
  }
  // The size belongs to the class and not to this test's canvas, so the loop's last value, 3440 by
  // 1440, is replaced before leaving.
  UICanvas::SetScreenSize(2560, 1440);
}

}  // namespace

namespace {

// The radio's calls, drawn in its message label with the game's font, break
// into lines that all fit the label: none runs past its width or its height.
TEST_F(HUDEscenaTest, EveryRadioCallFitsItsBoxOnceWrapped) {
  ArmarHUD();
  Frames(1);
  const UIText* mensaje = spotter->txtRadio;
  ASSERT_TRUE(mensaje->wrap);
  spotter->objRadio->SetActive(true);
  const Rect r = canvas->RectOf(mensaje->gameObject);
  Font fuente;
  ASSERT_TRUE(fuente.Load(Font::DefaultFile(), 48.0f));
  const char* llamadas[] = {
      "Bandera verde, pista habilitada!",
      "Clasificacion: Tenes una sola vuelta para hacer el tiempo mas rapido. Vamos!",
      "Serie: El puesto en el que termines sera tu posicion de largada para la final",
      "Te estas quedando sin nafta, entra a boxes cuanto antes",
      "Verde verde verde! Largaron!",
      "Carrera terminada! Buen trabajo",
  };
  std::vector<std::string_view> lineas;
  for (const char* llamada : llamadas) {
    SCOPED_TRACE(llamada);
    // Wrapping uses the label's real width and font size, so a change to either in the layout is
    // tested here without touching the calls.
    fuente.WrapLines(llamada, mensaje->fontSize, r.width, lineas);
    std::string junto;
    for (std::string_view l : lineas) {
      EXPECT_LE(fuente.Measure(l, mensaje->fontSize), r.width) << l;
      // Lines are rejoined with one space, which restores the call only if breaks fall at spaces.
      // This relies on the calls having single spaces between words.
      junto.append(junto.empty() ? "" : " ").append(l);
    }
    EXPECT_EQ(junto, llamada) << "no word lost or cut";
    // A line takes 1.2 font sizes, so three lines at size 20 need a height of 72.
    EXPECT_LE(static_cast<float>(lineas.size()) * mensaje->fontSize * 1.2f, r.height);
  }
}

}  // namespace

namespace {

// Over its whole sweep the rev needle stays on the instruments' panel and
// crosses neither the speed read-out nor the bars under it.
TEST_F(HUDEscenaTest, TheRevNeedleSweepsClearOfTheSpeedAndTheBars) {
  ArmarHUD();
  Frames(1);
  const UIImage* aguja = hud->imgAguja[0];
  const Rect agujaRect = canvas->RectOf(aguja->gameObject);
  const Vector2 pie{agujaRect.x + agujaRect.width * 0.5f, agujaRect.y};  // its pivot, at the bottom
  const Rect panel = canvas->RectOf(aguja->transform()->parent()->parent()->gameObject);
  const Rect velocidad = canvas->RectOf(hud->txtVelocidad[0]->gameObject);
  const Rect barra = canvas->RectOf(hud->imgTacometro[0]->gameObject);
  auto dentro = [](const Rect& r, Vector2 p) { return p.x > r.x && p.x < r.max().x && p.y > r.y && p.y < r.max().y; };
  // The 25 steps include both ends of the sweep.
  for (int paso = 0; paso <= 24; ++paso) {
    const float grados = hud->agujaRotCero + (hud->agujaRotMax - hud->agujaRotCero) * static_cast<float>(paso) / 24.0f;
    const float a = grados * 0.0174532925f;
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      // This turns the upright needle about its foot: at 0 degrees the point is straight above,
      // and at positive angles it swings left. t is the fraction of the needle's length, with 1 at
      // the tip.
      const Vector2 p{pie.x - std::sin(a) * agujaRect.height * t, pie.y + std::cos(a) * agujaRect.height * t};
      SCOPED_TRACE(testing::Message() << grados << " grados, " << t);
      EXPECT_TRUE(dentro(panel, p));
      EXPECT_FALSE(dentro(velocidad, p));
      EXPECT_FALSE(dentro(barra, p));
    }
  }
}

}  // namespace

namespace {

// Every fixed label of the overlay (buttons, captions, menus, results
// screens) fits its rectangle with the game's font, so none is cut or runs
// over its neighbours; the live read-outs are checked at their widest.
TEST_F(HUDEscenaTest, EveryLabelFitsItsRect) {
  ArmarHUD();
  Frames(1);
  Font fuente;
  ASSERT_TRUE(fuente.Load(Font::DefaultFile(), 48.0f));
  // The widest read-outs are set after the last frame, since another update could overwrite them
  // with live values.
  hud->txtVelocidad[0]->SetText("288 km/h");
  hud->txtPosicionRace->SetText("Posición: 22/22");
  hud->txtVueltasRace->SetText("12/12 vueltas");
  hud->txtDifDelta->SetText("-12.345");
  std::vector<std::string_view> lineas;
  int medidas = 0;
  for (UIText* t : canvasObj->GetComponentsInChildren<UIText>(true)) {
    // Skipping empty labels also protects the height check below, where lineas.size() - 1 is
    // unsigned and would wrap round with no lines.
    if (t->text.empty()) continue;
    const Rect r = canvas->RectOf(t->gameObject);
    SCOPED_TRACE(t->gameObject->transform->parent()->gameObject->name + "/" + t->gameObject->name + ": " + t->text);
    fuente.WrapLines(t->text, t->fontSize, t->wrap ? r.width : 0.0f, lineas);
    // Half a unit of slack absorbs rounding. The height check charges the last line no gap, so
    // three lines at size 20 need 68.
    for (std::string_view l : lineas) EXPECT_LE(fuente.Measure(l, t->fontSize), r.width + 0.5f);
    // Lines are 1.2 glyph heights apart.
    EXPECT_LE(t->fontSize * (1.0f + 1.2f * static_cast<float>(lineas.size() - 1)), r.height + 0.5f);
    ++medidas;
  }
  // Guards against a pass with hardly any labels found.
  EXPECT_GT(medidas, 30);
}

}  // namespace
