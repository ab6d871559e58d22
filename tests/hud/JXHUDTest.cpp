#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Claves.h"
#include "hud/HUDFixture.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

TEST(JXHUDTexto, TimeFormsRoundToMillisecondsAndOnlyNoTimeMarksReadAsMissing) {
  struct Caso {
    float t;
    const char* tiempo;  // PasarATiempo
    const char* vuelta;  // lap-time label
  };
  const Caso casos[] = {
      {65.43f, "1:05.430", "1:05.430"},
      {5.0f, "0:05.000", "0:05.000"},
      {0.0f, "0:00.000", "0:00.000"},
      {179.9996f, "3:00.000", "3:00.000"},
      {180.0f, "3:00.000", "3:00.000"},    // a real lap of three minutes
      {185.0f, "3:05.000", "3:05.000"},    // slow categories on long tracks
      {599.999f, "9:59.999", "9:59.999"},
      {600.0f, "--:--.---", "--:--.---"},
      {601.0f, "--:--.---", "-:--.---"},
      {1e12f, "--:--.---", "-:--.---"},   // the player's timing: no lap
      {1e13f, "--:--.---", "-:--.---"},   // identities: no lap
  };
  std::string s;
  for (const Caso& c : casos) {
    EXPECT_EQ(JXHUD::PasarATiempo(c.t), c.tiempo) << c.t;
    EXPECT_EQ(JXHUD::TiempoDeVuelta(c.t, s), c.vuelta) << c.t;
  }
}

TEST(JXHUDTexto, DeltaShowsASignAndThreeDecimalsAndNeverMinusZero) {
  struct Caso {
    float delta;
    const char* texto;
  };
  const Caso casos[] = {
      {0.5f, "+0.500"}, {-1.5f, "-1.500"}, {-0.0004f, "0.000"}, {0.0004f, "0.000"}, {0.0f, "0.000"},
      {-0.0f, "0.000"}, {12.3456f, "+12.346"}, {-0.0126f, "-0.013"}, {0.001f, "+0.001"},
  };
  std::string s;
  for (const Caso& c : casos) EXPECT_EQ(JXHUD::TextoDelta(JXHUD::DeltaMilesimas(c.delta), s), c.texto) << c.delta;
  // Halves go to the even neighbour.
  const double mitades[][2] = {{87.5, 88}, {86.5, 86}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}, {86.51, 87}};
  for (const auto& m : mitades) EXPECT_EQ(JXHUD::RedondeoPar(m[0]), static_cast<long>(m[1])) << m[0];
}

class JXHUDTest : public HUDFixture {};

TEST_F(JXHUDTest, InstrumentsOfTheLayoutOnScreen) {
  ArmarHUD();
  Frames(1);
  controlador->MinimasRPM = 1000;
  controlador->CorteRPM = 9000;
  controlador->NaftaMaxima = 80.0f;
  struct Caso {
    float velocidad;
    int rpm;
    int cambio;
    bool reversa;
    float nafta;
    const char* txtVel;
    const char* txtCambio;
    const char* txtRev;
    float tacometro;
    float aguja;  // degrees
    float fillNafta;
  };
  const Caso casos[] = {
      {87.5f, 1000, 3, false, 80.0f, "88 km/h", "3", "R", 0.1f, 120.0f - 240.0f * 0.1f, 1.0f},
      {86.5f, 9000, 5, false, 20.0f, "86 km/h", "5", "R", 0.65f, 120.0f - 240.0f * 0.9f, 0.25f},
      {3.0f, 5000, 1, true, 0.0f, "3 km/h", "R", "D", 0.375f, 0.0f, 0.0f},
      {0.0f, 12000, 1, false, 40.0f, "0 km/h", "1", "R", 0.85625f, -120.0f, 0.5f},  // the needle stops at 10000
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.txtVel);
    controlador->Velocidad = c.velocidad;
    controlador->RPM = c.rpm;
    controlador->CambioActual = c.cambio;
    controlador->Reversa = c.reversa;
    controlador->Nafta = c.nafta;
    Frames(1);
    EXPECT_EQ(hud->txtVelocidad[0]->text, c.txtVel);
    EXPECT_EQ(hud->txtCambio[0]->text, c.txtCambio);
    EXPECT_EQ(hud->txtReversa[0]->text, c.txtRev);
    EXPECT_FLOAT_EQ(hud->imgTacometro[0]->fillAmount, c.tacometro);
    float z = hud->imgAguja[0]->gameObject->transform->localEulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    EXPECT_NEAR(z, c.aguja, 1e-3f);
    EXPECT_FLOAT_EQ(hud->imgNafta[0]->fillAmount, c.fillNafta);
    // The hidden layout is left alone.
    EXPECT_EQ(hud->txtVelocidad[1]->text, "0 km/h");
  }
  // A definition missing its revolutions or its tank gives empty gauges, not a division by zero.
  controlador->CorteRPM = controlador->MinimasRPM;
  controlador->NaftaMaxima = 0.0f;
  Frames(1);
  EXPECT_EQ(hud->imgTacometro[0]->fillAmount, 0.0f);
  EXPECT_EQ(hud->imgNafta[0]->fillAmount, 0.0f);
}

TEST_F(JXHUDTest, LayoutFollowsTheSessionTheSchemeAndTheSteeringMode) {
  Claves::OpcionesControlesEsquema.Guardar(1);
  Claves::OpcionesControlesDireccion.Guardar(3);  // any non-zero value is tilt
  ArmarHUD();
  Frames(1);  // practice
  EXPECT_FALSE(hud->Esquemas[0]->activeSelf());
  EXPECT_TRUE(hud->Esquemas[1]->activeSelf());
  EXPECT_TRUE(hud->HUDPractica[0]->activeSelf());
  EXPECT_FALSE(hud->HUDCarrera[0]->activeSelf());
  EXPECT_EQ(Claves::OpcionesControlesDireccion.Leer(), 1) << "the steering mode is written back";
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(hud->flechas[i]->activeSelf());
    EXPECT_TRUE(hud->tilteando[i]->activeSelf());
  }
  EXPECT_FALSE(hud->menuPausa->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // From the pause menu, back to the buttons.
  Tocar(Buscar("Pausar"));
  Tocar(Buscar("MenuPausa/ConBotones"));
  EXPECT_EQ(Claves::OpcionesControlesDireccion.Leer(), 0);
  EXPECT_TRUE(hud->flechas[1]->activeSelf());
  EXPECT_FALSE(hud->tilteando[1]->activeSelf());

  sesion->SesionSerie();
  hud->SetearSesion();
  EXPECT_FALSE(hud->HUDPractica[0]->activeSelf());
  EXPECT_TRUE(hud->HUDCarrera[0]->activeSelf());
}

TEST_F(JXHUDTest, LightPanelFollowsTheLightsOnlyInAHeatOrFinal) {
  ArmarHUD();
  Frames(1);
  EXPECT_FALSE(hud->semaforoObj->activeSelf()) << "practice";
  sesion->SesionFinal();
  struct Caso {
    int estado;
    bool panel;
    bool etapas[4];
  };
  const Caso casos[] = {
      {0, true, {false, false, false, false}}, {1, true, {true, false, false, false}},
      {2, true, {false, true, false, false}},  {3, true, {false, false, true, false}},
      {4, true, {false, false, false, true}},  {5, false, {false, false, false, false}},
      {7, false, {false, false, false, false}},  // unknown: everything stays as state 5 left it
  };
  semaforo->enabled = false;  // the test drives the state
  for (const Caso& c : casos) {
    semaforo->estadoSemaforo = c.estado;
    Frames(1);
    EXPECT_EQ(hud->semaforoObj->activeSelf(), c.panel) << c.estado;
    GameObject* etapas[4] = {hud->semaf1, hud->semaf2, hud->semaf3, hud->semaf4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(etapas[i]->activeSelf(), c.etapas[i]) << c.estado << " stage " << i + 1;
  }
  semaforo->estadoSemaforo = 3;
  Frames(1);
  semaforo->estadoSemaforo = 9;
  Frames(1);
  EXPECT_TRUE(hud->semaforoObj->activeSelf());
  EXPECT_TRUE(hud->semaf3->activeSelf()) << "an unknown state leaves the panel as it was";
  sesion->SesionPractica();
  Frames(1);
  EXPECT_FALSE(hud->semaforoObj->activeSelf());
}

AutoResultado Fila(const char* nombre, const char* id, int vueltas, float mejor = 1e13f) {
  AutoResultado r;
  r.nombre = nombre;
  r.id = id;
  r.numero = id;
  r.vueltas = vueltas;
  r.mejorTiempo = mejor;
  return r;
}

std::vector<std::string> Columna(const GameObject* filas, int col) {
  std::vector<std::string> out;
  for (int i = 0; i < filas->transform->childCount(); ++i) {
    const GameObject* fila = filas->transform->GetChild(i)->gameObject;
    if (fila->activeSelf()) out.push_back(HUDFixture::TextoHijo(fila, col));
  }
  return out;
}

TEST_F(JXHUDTest, ResultsScreensListUpTo25RowsWithTheLapsOrTimeAndThePlayersPlace) {
  ArmarHUD();
  Frames(1);
  // Heat of five, the player third: cars behind are finishing their last lap.
  const std::vector<AutoResultado> serie = {Fila("Ana", "a", 3), Fila("Bea", "b", 3), Fila("Yo", "Jugador", 3),
                                            Fila("Ceci", "c", 2), Fila("Dani", "d", 2)};
  hud->ResultadosSerie(serie);
  EXPECT_TRUE(hud->hudSerieTerminada->activeSelf());
  EXPECT_EQ(Columna(hud->hudSerieTerminadaPosiciones, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(Columna(hud->hudSerieTerminadaPosiciones, 1), (std::vector<std::string>{"Ana", "Bea", "Yo", "Ceci", "Dani"}));
  EXPECT_EQ(Columna(hud->hudSerieTerminadaPosiciones, 2), std::vector<std::string>(5, "3 vueltas"));
  EXPECT_EQ(TextoHijo(hud->hudSerieTerminada, 4), "3° Puesto");
  EXPECT_EQ(managerPista->resultadosProvi.size(), 5u);
  EXPECT_EQ(managerPista->resultadosProvi[2].id, "Jugador");

  // A final of 30 cars: the first 25 are listed, the player's place counts all of them.
  std::vector<AutoResultado> final;
  for (int i = 0; i < 30; ++i) final.push_back(Fila(("P" + std::to_string(i)).c_str(), i == 27 ? "Jugador" : "x", 5));
  hud->ResultadosFinal(final);
  EXPECT_EQ(Columna(hud->hudFinalTerminadaPosiciones, 0).size(), 25u);
  EXPECT_EQ(Columna(hud->hudFinalTerminadaPosiciones, 0).back(), "25");
  EXPECT_EQ(TextoHijo(hud->hudFinalTerminada, 4), "28° Puesto");

  // The same screen again with a shorter list hides the rows left over; no
  // player row gives place 0 and every car its own lap count.
  hud->ResultadosFinal({Fila("Ana", "a", 4), Fila("Bea", "b", 3)});
  EXPECT_EQ(Columna(hud->hudFinalTerminadaPosiciones, 2), (std::vector<std::string>{"4 vueltas", "3 vueltas"}));
  EXPECT_EQ(TextoHijo(hud->hudFinalTerminada, 4), "0° Puesto");

  // Qualifying shows times; a car without a time shows the missing form.
  hud->ResultadosClasificacion({Fila("Yo", "Jugador", 1, 74.25f), Fila("Ana", "a", 0, 75.5f), Fila("Bea", "b", 0)});
  EXPECT_EQ(Columna(hud->hudQualyTerminadaPosiciones, 2),
            (std::vector<std::string>{"1:14.250", "1:15.500", "--:--.---"}));
  EXPECT_EQ(TextoHijo(hud->hudQualyTerminada, 4), "1° Puesto");
}

TEST_F(JXHUDTest, NamesOnTheResultsScreenArePlainTextClippedToTheirCell) {
  ArmarHUD();
  Frames(1);
  hud->ResultadosFinal({Fila("<color=red><size=300>Yo</size></color>", "Jugador", 3), Fila("Ana\nBea", "a", 3)});
  const GameObject* filas = hud->hudFinalTerminadaPosiciones;
  const UIText* nombre = filas->transform->GetChild(0)->GetChild(1)->gameObject->GetComponent<UIText>();
  EXPECT_EQ(nombre->text, "<color=red><size=300>Yo</size></color>");
  EXPECT_FALSE(nombre->richText);
  EXPECT_EQ(nombre->overflow, UIText::Overflow::Clip);
  EXPECT_EQ(TextoHijo(filas->transform->GetChild(1)->gameObject, 1), "Ana Bea") << "one line per cell";
  // The cell lies inside its row, so clipping to it keeps the name off the next column.
  const Rect celda = canvas->RectOf(nombre->gameObject);
  const Rect tiempo = canvas->RectOf(filas->transform->GetChild(0)->GetChild(2)->gameObject);
  EXPECT_LE(celda.max().x, tiempo.min().x);
}

TEST_F(JXHUDTest, PauseAndPitMenusStopTimeAndResumingPauseKeepsThePitMenusStop) {
  ArmarHUD();
  Frames(1);
  // A held throttle is let go when the game stops under a menu.
  Tocar(Buscar("Esquema0/Acelerador"), false, 1);
  EXPECT_EQ(controlador->Acelerador, 1.0f);
  Tocar(Buscar("Pausar"));
  EXPECT_TRUE(hud->menuPausa->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(controlador->Acelerador, 0.0f);
  EXPECT_EQ(canvas->Held(1), nullptr);
  // The menu's backdrop shields the controls beneath it.
  Tocar(Buscar("Esquema0/Acelerador"), true, 2);
  EXPECT_EQ(controlador->Acelerador, 0.0f);
  Tocar(Buscar("MenuPausa/Reanudar"));
  EXPECT_FALSE(hud->menuPausa->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // b: pit menu opens, v: its back button, p: pause, r: resume.
  struct Paso {
    char accion;
    float escala;
  };
  const Paso pasos[] = {
      {'b', 0.0f}, {'p', 0.0f}, {'r', 0.0f},  // resumed, but the pit menu is still open
      {'v', 1.0f}, {'p', 0.0f}, {'b', 0.0f},
      {'v', 0.0f},  // still paused
      {'r', 1.0f},
  };
  for (const Paso& p : pasos) {
    if (p.accion == 'b') hud->TouchBoxes();
    if (p.accion == 'v') hud->TouchBoxesVolver();
    if (p.accion == 'p') hud->TouchPausa();
    if (p.accion == 'r') hud->TouchReanudar();
    EXPECT_EQ(Time::timeScale(), p.escala) << p.accion;
  }
  EXPECT_FALSE(hud->menuBoxes->activeSelf());
  // The game really stands still: no physics step runs while a menu is open.
  hud->TouchBoxes();
  const float antes = Time::fixedTime();
  Frames(10);
  EXPECT_EQ(Time::fixedTime(), antes);
  Tocar(Buscar("MenuBoxes/Volver"));
  Frames(10);
  EXPECT_GT(Time::fixedTime(), antes);
}

TEST_F(JXHUDTest, OnScreenControlsCallTheInputComponentOnPressAndRelease) {
  ArmarHUD();
  Frames(1);
  for (const char* esquema : {"Esquema0", "Esquema1"}) {
    SCOPED_TRACE(esquema);
    Claves::OpcionesControlesEsquema.Guardar(esquema[7] - '0');
    hud->SetearEsquema();
    const std::string e = esquema;
    Tocar(Buscar((e + "/Flechas/Izquierda").c_str()), false, 3);
    EXPECT_TRUE(controles->izqTocado);
    canvas->PointerUp(3, {0, 0});  // lifted anywhere: still a release
    EXPECT_FALSE(controles->izqTocado);
    Tocar(Buscar((e + "/Flechas/Derecha").c_str()), false, 4);
    EXPECT_TRUE(controles->derTocado);
    canvas->PointerCancel(4);
    EXPECT_FALSE(controles->derTocado);
    Tocar(Buscar((e + "/Freno").c_str()), false, 5);
    EXPECT_EQ(controlador->Freno, 1.0f);
    canvas->ReleaseAll();
    EXPECT_EQ(controlador->Freno, 0.0f);
    controlador->Velocidad = 2.0f;
    Tocar(Buscar((e + "/Reversa").c_str()));
    EXPECT_TRUE(controlador->Reversa);
    Tocar(Buscar((e + "/Reversa").c_str()));
    EXPECT_FALSE(controlador->Reversa);
  }
}

TEST_F(JXHUDTest, NextSessionButtonsRestartTheFieldAndExitReturnsToTheMenu) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  AudioRecorder& audio = AudioRecorder::Install();
  ArmarHUD();
  Frames(1);
  ASSERT_EQ(sesion->sesionActual, TipoSesion::Clasificacion);
  hud->ResultadosClasificacion({Fila("Yo", "Jugador", 1, 80.0f)});
  Tocar(Buscar("QualyTerminada/Siguiente"));
  EXPECT_EQ(sesion->sesionActual, TipoSesion::Serie);
  EXPECT_FALSE(hud->hudQualyTerminada->activeSelf());
  hud->ResultadosSerie({Fila("Yo", "Jugador", 2)});
  Tocar(Buscar("SerieTerminada/Siguiente"));
  EXPECT_EQ(sesion->sesionActual, TipoSesion::Final);
  EXPECT_FALSE(hud->hudSerieTerminada->activeSelf());

  hud->ResultadosFinal({Fila("Yo", "Jugador", 3)});
  hud->TouchPausa();
  Tocar(Buscar("FinalTerminada/Salir"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  const AudioRecorder::Entrada* stop = audio.Ultima(AudioRecorder::Tipo::BusStop);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->valor, 1.0f) << "the sounds fade out";
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  Audio::SetBackend(nullptr);
}

}  // namespace

namespace {

TEST_F(JXHUDTest, LapTimeAndPositionReadOuts) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);
  Claves::OpcionesVueltas.Guardar(3);
  ArmarHUD();
  Frames(1);
  ASSERT_EQ(hud->tiempos, tiempos) << "the template hands the HUD the lap timing";
  struct Caso {
    int vueltas;
    float mejor, ultima;
    const char* txtVueltas;
    const char* txtRace;
    const char* txtMejor;
    const char* txtUltima;
  };
  const Caso casos[] = {
      {0, 1e12f, 1e12f, "0 vueltas", "0/3 vueltas", "-:--.---", "-:--.---"},
      {2, 65.43f, 1e12f, "2 vueltas", "2/3 vueltas", "1:05.430", "-:--.---"},
      {3, 185.0f, 186.5f, "3 vueltas", "3/3 vueltas", "3:05.000", "3:06.500"},
      {4, 185.0f, 190.0f, "4 vueltas", "3/3 vueltas", "3:05.000", "3:10.000"},  // the lap after the finish
  };
  for (const Caso& c : casos) {
    tiempos->vueltas = c.vueltas;
    tiempos->mejorVuelta = c.mejor;
    tiempos->ultimaVuelta = c.ultima;
    Frames(1);
    EXPECT_EQ(hud->txtVueltas->text, c.txtVueltas);
    EXPECT_EQ(hud->txtVueltasRace->text, c.txtRace);
    EXPECT_EQ(hud->txtMejorVuelta->text, c.txtMejor);
    EXPECT_EQ(hud->txtUltimaVuelta->text, c.txtUltima);
  }
  EXPECT_EQ(hud->txtPosicionRace->text, "Posición: 0/0");
  AutoResultado yo = Fila("Yo", "Jugador", 1);
  resultados->AutosPorPosicion = {Fila("Ana", "a", 1), yo, Fila("Bea", "b", 0)};
  Frames(1);
  EXPECT_EQ(hud->txtPosicionRace->text, "Posición: 2/3");
}

TEST_F(JXHUDTest, DeltaNumberAndBarsBothWays) {
  ArmarHUD();
  Frames(1);
  hud->txtDifDelta->text = "sin cambio";
  delta->tiempoDelta = 0.5f;
  Frames(3);
  EXPECT_EQ(hud->txtDifDelta->text, "sin cambio") << "no best lap yet: nothing is written";
  EXPECT_FALSE(hud->panelDelta->activeSelf()) << "no best lap yet: no empty panel on screen";
  delta->activada = true;
  struct Caso {
    float delta;
    const char* texto;
    float atras, adelante;  // imgNegDelta, imgPosDelta
  };
  const Caso casos[] = {
      {0.5f, "+0.500", 0.5f, 0.0f},
      {-1.5f, "-1.500", 0.0f, 1.0f},
      {-0.0004f, "0.000", 0.0f, 0.0f},
      {2.25f, "+2.250", 1.0f, 0.0f},
      {-0.25f, "-0.250", 0.0f, 0.25f},
  };
  for (const Caso& c : casos) {
    delta->tiempoDelta = c.delta;
    Frames(3);  // at least one physics step
    EXPECT_EQ(hud->txtDifDelta->text, c.texto);
    EXPECT_FLOAT_EQ(hud->imgNegDelta->fillAmount, c.atras) << c.delta;
    EXPECT_FLOAT_EQ(hud->imgPosDelta->fillAmount, c.adelante) << c.delta;
  }
  EXPECT_TRUE(hud->panelDelta->activeInHierarchy());
  delta->activada = false;  // a new session: no best lap again
  Frames(3);
  EXPECT_FALSE(hud->panelDelta->activeSelf());
}

TEST_F(JXHUDTest, OffTrackWarningCountsDownFiveSecondsOfPhysicsSteps) {
  struct Caso {
    float paso;     // physics step, s
    int mostrados;  // steps the warning stays up after an invalidation
  };
  // 5 s either way: 250 steps at 0.02 s (the float countdown is a hair above
  // zero on the 250th), 499 at 0.01 s (a hair below on the 500th). A literal
  // 0.02 per step would end after 250 steps at any rate.
  for (const Caso c : {Caso{0.02f, 250}, Caso{0.01f, 499}}) {
    SCOPED_TRACE(c.paso);
    Engine::Get().Reset();
    ArmarHUD();
    Time::SetFixedDeltaTime(c.paso);
    Frames(1, c.paso);
    EXPECT_FALSE(hud->txtOfftracks->activeSelf());
    tiempos->offTracks = true;  // what VueltaInvalida does, then it resets the warning
    hud->OfftracksReset();
    int mostrados = 0;  // consecutive steps with the warning up
    for (int i = 0; i < 2 * c.mostrados && mostrados == i; ++i) {
      Frames(1, c.paso);  // one step a frame
      if (hud->txtOfftracks->activeSelf()) ++mostrados;
    }
    EXPECT_EQ(mostrados, c.mostrados) << "shown from the first step, for 5 s";
    EXPECT_FALSE(hud->txtOfftracks->activeSelf());
    // A new invalidation brings it back; a lap without the flag clears it at once.
    hud->OfftracksReset();
    Frames(1, c.paso);
    EXPECT_TRUE(hud->txtOfftracks->activeSelf());
    tiempos->offTracks = false;
    Frames(1, c.paso);
    EXPECT_FALSE(hud->txtOfftracks->activeSelf());
    EXPECT_EQ(hud->timerOfftracks, 5.0f);
  }
}

}  // namespace

namespace {

// Runs an action from inside a frame, as the canvas does with a pointer event.
struct EnUnCuadro : Component {
  std::function<void()> accion;
  void Update() override {
    if (accion) accion();
    accion = nullptr;
  }
};

TEST_F(JXHUDTest, ExitFromThePauseMenuPaysThroughTheClassificationOnce) {
  Claves::Sesion.Guardar(0);  // practice: more than three laps earn the basic prize
  Claves::ComprasJugadorDinero.Guardar(700);
  ArmarHUD();
  Frames(1);
  resultados->AutosPorVueltas = {Fila("Yo", "Jugador", 4)};
  Tocar(Buscar("Pausar"));
  // Two presses in one frame, before the menu scene replaces this one.
  GameObject::Create("Dedo")->AddComponent<EnUnCuadro>()->accion = [this] {
    Tocar(Buscar("MenuPausa/Salir"));
    Tocar(Buscar("MenuPausa/Salir"));
  };
  Frames(1);
  EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), 1200);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace

namespace {

// The classification ends the session and hands its result to the HUD, whose
// button moves the weekend on: the real hand-over between the two.
TEST_F(JXHUDTest, TheClassificationOpensTheResultsScreenWhenThePlayerFinishes) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  Claves::OpcionesVueltas.Guardar(3);
  ArmarHUD();
  Frames(2);
  ASSERT_EQ(resultados->autoHUD, hud);
  sesion->SesionSerie();  // two laps
  resultados->AutosPorPosicion = {Fila("Ana", "a", 2), Fila("Yo", "Jugador", 1), Fila("Bea", "b", 1)};
  resultados->AutosPorVueltas = resultados->AutosPorPosicion;
  Frames(1);
  EXPECT_FALSE(hud->hudSerieTerminada->activeSelf());
  resultados->AutosPorPosicion[1].vueltas = 2;
  resultados->AutosPorVueltas[1].vueltas = 2;
  Frames(1);
  ASSERT_TRUE(hud->hudSerieTerminada->activeSelf());
  EXPECT_EQ(Columna(hud->hudSerieTerminadaPosiciones, 1), (std::vector<std::string>{"Ana", "Yo", "Bea"}));
  EXPECT_EQ(Columna(hud->hudSerieTerminadaPosiciones, 2),
            (std::vector<std::string>{"2 vueltas", "2 vueltas", "2 vueltas"}));
  EXPECT_EQ(TextoHijo(hud->hudSerieTerminada, 4), "2° Puesto");
  Frames(5);
  Tocar(Buscar("SerieTerminada/Siguiente"));
  EXPECT_EQ(sesion->sesionActual, TipoSesion::Final);
  EXPECT_FALSE(hud->hudSerieTerminada->activeSelf());
  Frames(5);
  EXPECT_FALSE(hud->hudFinalTerminada->activeSelf()) << "a new session does not end at once";
}

}  // namespace
