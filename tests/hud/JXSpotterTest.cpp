/*
 * Runs the player's radio spotter through simulated frames and checks the text in its radio box
 * and the one-shot sound paths captured by an audio recorder. Each test saves the options it
 * needs, builds the car and HUD, then advances time by counted frames, so a call is pinned to the
 * frame where it is due. Tests that loop over cases reset the engine and empty the recorder each
 * time, since both outlive a single case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Claves.h"
#include "hud/HUDFixture.h"
#include "platform/Audio.h"
#include "platform/AudioRecorder.h"
#include "platform/Time.h"

namespace {

class JXSpotterTest : public HUDFixture {
 protected:
  // The recorder goes in after the base fixture is up and is detached before the base is torn
  // down, so the two are undone in reverse order.
  void SetUp() override {
    HUDFixture::SetUp();
    audio = &AudioRecorder::Install();
  }
  void TearDown() override {
    Audio::SetBackend(nullptr);
    HUDFixture::TearDown();
  }
  // The full tank keeps the low-fuel call out of the recording until a test lowers the fuel
  // itself. With a capacity of 100, the fuel value reads directly as a percentage.
  void ArmarSpotter() {
    ArmarHUD();
    controlador->NaftaMaxima = 100.0f;
    controlador->Nafta = 100.0f;
  }
  // The spoken lines so far, without their take digit.
  std::vector<std::string> Lineas() const {
    // A recorded path such as event:/spotter/0/nafta2 becomes event:/spotter/0/nafta. The take is
    // drawn at random, so comparing whole paths would fail from run to run.
    std::vector<std::string> out;
    for (const auto& e : audio->entradas())
      if (e.tipo == AudioRecorder::Tipo::OneShot) out.push_back(e.ruta.substr(0, e.ruta.size() - 1));
    return out;
  }
  std::string Radio() const { return spotter->txtRadio->text; }
  AudioRecorder* audio = nullptr;
};

// A power of two has no rounding error in a float, which is what lets the timer be compared with
// == below.
constexpr float kCuadro = 1.0f / 64.0f;  // sums to exactly 2.0 in 128 frames

TEST_F(JXSpotterTest, OpeningCallPerSessionComesWhenTheTimerReachesTwoSecondsExactly) {
  struct Caso {
    int modo, tipoCarrera;
    const char* texto;  // empty: no call
    bool habla;
  };
  // The second case shows text without a sound, so the radio box and the recording are checked
  // separately.
  const Caso casos[] = {
      {0, 1, "Bandera verde, pista habilitada!", true},
      {1, 1, "Clasificacion: Tenes una sola vuelta para hacer el tiempo mas rapido. Vamos!", false},
      {1, 0, "", false},  // a final alone
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modo * 10 + c.tipoCarrera);
    Engine::Get().Reset();
    audio->Limpiar();
    Claves::Sesion.Guardar(c.modo);
    Claves::OpcionesTipoCarrera.Guardar(c.tipoCarrera);
    Claves::OpcionesSonidoSpotter.Guardar(1);
    ArmarSpotter();
    // 127 / 64 = 1.984 s, one frame short of the call.
    Frames(127, kCuadro);
    EXPECT_EQ(Radio(), "");
    Frames(1, kCuadro);  // the clock lands on 2.0
    EXPECT_EQ(spotter->timeCooldown, 2.0f);
    EXPECT_EQ(Radio(), c.texto);
    EXPECT_EQ(Lineas(), c.habla ? std::vector<std::string>{"event:/spotter/1/verde"} : std::vector<std::string>{});
    Frames(300, kCuadro);
    EXPECT_EQ(Lineas().size(), c.habla ? 1u : 0u) << "once";
  }
  // The heat's call, as a new session re-arms the opening timer.
  spotter->txtRadio->text.clear();
  // This carries on from the last case, a weekend without a heat, and switches the session by
  // hand.
  sesion->SesionSerie();
  spotter->RutinaStart();
  Frames(128, kCuadro);
  EXPECT_EQ(Radio(), "Serie: El puesto en el que termines sera tu posicion de largada para la final");
}

TEST_F(JXSpotterTest, TheRadioBoxStaysOpenSixSecondsFromTheLatestMessage) {
  ArmarSpotter();
  Frames(1);
  EXPECT_FALSE(spotter->objRadio->activeSelf()) << "closed at the start";
  Frames(127, kCuadro);  // opening call at 2 s
  EXPECT_TRUE(spotter->objRadio->activeSelf());
  Frames(64 * 4, kCuadro);
  controlador->Nafta = 5.0f;  // a second message 4 s into the first
  Frames(1, kCuadro);
  EXPECT_EQ(Radio(), "Te estas quedando sin nafta, entra a boxes cuanto antes");
  // 383 frames are 5.98 s after the fuel message but about 10 s after the opening call. A box
  // timed from the first message would already be closed here.
  Frames(64 * 6 - 1, kCuadro);
  EXPECT_TRUE(spotter->objRadio->activeSelf());
  EXPECT_TRUE(spotter->avisoEnCurso);
  Frames(2, kCuadro);
  EXPECT_FALSE(spotter->objRadio->activeSelf());
  EXPECT_FALSE(spotter->avisoEnCurso);
}

TEST_F(JXSpotterTest, LowFuelIsCalledOncePerSession) {
  ArmarSpotter();
  controlador->Nafta = 9.0f;  // below 10 % from the start
  Frames(1);
  EXPECT_EQ(Lineas(), std::vector<std::string>{"event:/spotter/0/nafta"});
  // Refuelling and running low again must not re-arm the warning; only RutinaStart does. The tank
  // is still at 2 when that happens, so the second call comes on the very next frame.
  controlador->Nafta = 100.0f;
  Frames(1);
  controlador->Nafta = 2.0f;
  Frames(10);
  EXPECT_EQ(Lineas().size(), 1u);
  spotter->RutinaStart();  // the next session
  Frames(1);
  EXPECT_EQ(Lineas().size(), 2u);
}

TEST_F(JXSpotterTest, TheStartCallComesWhenTheLightsReleaseAHeatOrFinal) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);  // the final alone
  ArmarSpotter();
  // 478 frames stop two short of the 8 s at which the lights go out; the next six cross that
  // point.
  Frames(60 * 8 - 2);
  EXPECT_FALSE(semaforo->carreraLargada);
  EXPECT_EQ(Lineas(), std::vector<std::string>{});
  Frames(6);
  ASSERT_TRUE(semaforo->carreraLargada);
  EXPECT_EQ(Radio(), "Verde verde verde! Largaron!");
  EXPECT_EQ(Lineas(), std::vector<std::string>{"event:/spotter/0/largaron"});
  Frames(60);
  EXPECT_EQ(Lineas().size(), 1u);
  // Every take is one of three, drawn for each call.
  spotter->AvisoLargaron();
  spotter->AvisoLargaron();
  // The raw entries are read here because Lineas cuts off the digit being checked.
  for (const auto& e : audio->entradas())
    if (e.tipo == AudioRecorder::Tipo::OneShot) {
      EXPECT_NE(std::string("012").find(e.ruta.back()), std::string::npos);
    }
}

TEST_F(JXSpotterTest, TheRecordCallFollowsTheTimeAttackModeAndReplacesAMessageOnScreen) {
  struct Caso {
    int modo;
    bool llama;
  };
  for (const Caso c : {Caso{2, true}, Caso{0, false}, Caso{1, false}}) {
    SCOPED_TRACE(c.modo);
    Engine::Get().Reset();
    audio->Limpiar();
    Claves::Sesion.Guardar(c.modo);
    ArmarSpotter();
    // A message must already be showing, so that the record call has something to replace in mode
    // 2 and something to leave alone in the other modes.
    controlador->Nafta = 1.0f;
    Frames(2);  // the low-fuel message is on screen
    ASSERT_TRUE(spotter->avisoEnCurso);
    spotter->AvisoRecord();
    EXPECT_EQ(Radio() == "Nuevo record de vuelta!", c.llama);
    EXPECT_EQ(Lineas().back() == "event:/spotter/0/record", c.llama);
    if (c.llama) {
      // The display time starts again from zero, so the new message does not inherit the time
      // already used by the old one.
      EXPECT_EQ(spotter->timeAviso, 0.0f);
    }
  }
}

AutoResultado Fila(const char* id) {
  AutoResultado r;
  r.id = id;
  r.numero = id;
  return r;
}

TEST_F(JXSpotterTest, OneLapRaceCallsTheStartThenTheLastLapThenTheResult) {
  struct Caso {
    std::vector<AutoResultado> vueltas;  // the classification's lap order
    const char* final;
    const char* linea;
  };
  const Caso casos[] = {
      {{Fila("Jugador"), Fila("a")}, "Ganaste! Felicitaciones", "event:/spotter/0/carrerawin"},
      {{Fila("a"), Fila("Jugador")}, "Carrera terminada! Buen trabajo", "event:/spotter/0/carreraover"},
      {{Fila("a")}, "Ganaste! Felicitaciones", "event:/spotter/0/carrerawin"},  // not classified counts as a win
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.final);
    Engine::Get().Reset();
    audio->Limpiar();
    Claves::Sesion.Guardar(1);
    Claves::OpcionesTipoCarrera.Guardar(0);
    Claves::OpcionesVueltas.Guardar(1);
    ArmarSpotter();
    Frames(1);
    ASSERT_EQ(sesion->vueltasObjetivo, 1);
    EXPECT_FALSE(spotter->avisoUV) << "0 + 1 >= 1 from the first frame, but the last lap waits for the start";
    Frames(60 * 9);  // lights out after 8 s
    EXPECT_EQ(Lineas(), std::vector<std::string>{"event:/spotter/0/largaron"});
    // The start call goes out at about 8 s and holds the radio for six, so the last-lap call can
    // only follow at about 14 s. These frames run to 15 s.
    Frames(60 * 6);  // the start call has had its time on the radio
    EXPECT_EQ(Radio(), "Ultima vuelta");
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"event:/spotter/0/largaron", "event:/spotter/0/ultimavuelta"}));
    // The order is set before the lap count, because reaching the target lap triggers the result
    // call, which picks its line from that order.
    resultados->AutosPorVueltas = c.vueltas;
    tiempos->vueltas = 1;
    // One frame is enough although the last-lap message is still on the radio: the result does not
    // wait for it to close.
    Frames(1);
    EXPECT_EQ(Radio(), c.final);
    EXPECT_EQ(Lineas().back(), c.linea);
    Frames(60);
    EXPECT_EQ(Lineas().size(), 3u) << "each call once";
  }
}

TEST_F(JXSpotterTest, AFinalAfterAHeatGetsItsOwnCalls) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  Claves::OpcionesVueltas.Guardar(3);  // the heat runs 2
  ArmarSpotter();
  Frames(1);
  sesion->SesionSerie();
  spotter->RutinaStart();
  Frames(60 * 9);
  // With a target of 2, 1 + 1 >= 2 makes this the last lap. The seven seconds that follow let the
  // start message run out first.
  tiempos->vueltas = 1;
  Frames(60 * 7);
  tiempos->vueltas = 2;
  Frames(1);
  const std::vector<std::string> serie = {"event:/spotter/0/largaron", "event:/spotter/0/ultimavuelta",
                                          "event:/spotter/0/carrerawin"};
  ASSERT_EQ(Lineas(), serie);
  // The final: the track manager restarts the session and the spotter.
  sesion->SesionFinal();
  // Left at the heat's 2 laps, the count would already satisfy 2 + 1 >= 3 and the final's last-lap
  // call would be due from the start.
  tiempos->vueltas = 0;
  spotter->RutinaStart();
  Frames(60 * 9);
  tiempos->vueltas = 2;
  Frames(60 * 7);
  tiempos->vueltas = 3;
  Frames(1);
  // The recorder is not emptied between the sessions, so the full list must be the heat's three
  // calls followed by the same three again.
  std::vector<std::string> todas = serie;
  todas.insert(todas.end(), serie.begin(), serie.end());
  EXPECT_EQ(Lineas(), todas);
}

}  // namespace
