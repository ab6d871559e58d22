/*
 * Checks how the session sequencer picks its first session from the stored settings and how it
 * moves on from there. Settings must be stored before the frame that follows Armar, because the
 * components start in that frame and the choice is made then; later changes of session come from
 * SiguienteSesion. To see whether a change restarted the lights, a test first puts them in a
 * finished state with MarcarSemaforo and then asks SemaforoReiniciado.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/Claves.h"
#include "platform/LogCapture.h"
#include "race/ManagerPistaFixture.h"

namespace {

class ManagerSesionORLUTest : public ManagerPistaFixture {
 protected:
  // Stops the lights' own lifecycle and marks them as a finished session, so
  // that a restart by the sequencer shows: clock back to 0, start withdrawn,
  // state kept.
  void MarcarSemaforo() {
    // An enabled component would add the next frame's time to the clock, and the exact comparison
    // with 0 after a restart would fail. Disabling it does not stop the sequencer from calling it
    // directly.
    semaforo->enabled = false;
    semaforo->tiempo = 5.0f;
    semaforo->carreraLargada = true;
    semaforo->estadoSemaforo = 5;
  }
  bool SemaforoReiniciado() const {
    EXPECT_EQ(semaforo->estadoSemaforo, 5);  // a restart never touches the state
    return semaforo->tiempo == 0.0f && !semaforo->carreraLargada;
  }
};

struct PrimeraSesion {
  std::optional<int> sesion, tipoCarrera, vueltas;  // stored keys; nullopt: absent
  TipoSesion esperada;
  int vueltasObjetivo;
  bool reinicia;  // the lights are restarted
};

TEST_F(ManagerSesionORLUTest, FirstSessionFromStoredModeAndRaceType) {
  const PrimeraSesion casos[] = {
      {{}, {}, {}, TipoSesion::Practica, 0, true},  // fresh install: practice
      {0, 1, 5, TipoSesion::Practica, 0, true},
      {1, {}, {}, TipoSesion::Clasificacion, 1, true},  // race type defaults to the full weekend
      {1, 1, 5, TipoSesion::Clasificacion, 1, true},
      {1, 0, {}, TipoSesion::Final, 3, true},  // final alone, default laps
      {1, 0, 5, TipoSesion::Final, 5, true},
      {1, 2, 1, TipoSesion::Final, 1, true},
      {2, 1, 5, TipoSesion::Practica, 0, true},  // time attack runs as practice
      {3, 0, 5, TipoSesion::Clasificacion, 1, true},  // a championship is always a full weekend
      {3, 1, {}, TipoSesion::Clasificacion, 1, true},
      {4, 1, 5, TipoSesion::Practica, 99999, false},  // unknown modes set nothing
      {-1, 1, 5, TipoSesion::Practica, 99999, false},
  };
  for (const PrimeraSesion& c : casos) {
    SCOPED_TRACE(testing::Message() << "Sesion " << c.sesion.value_or(-99) << ", TipoCarrera "
                                    << c.tipoCarrera.value_or(-99) << ", Vueltas " << c.vueltas.value_or(-99));
    // Keys left from the case before would pass for stored choices: the row with mode 1, race type
    // 0 and no laps follows one that stores 5, and would then give 5 laps instead of the default
    // 3.
    Engine::Get().Reset();
    Prefs::DeleteAll();
    if (c.sesion) Claves::Sesion.Guardar(*c.sesion);
    if (c.tipoCarrera) Claves::OpcionesTipoCarrera.Guardar(*c.tipoCarrera);
    if (c.vueltas) Claves::OpcionesVueltas.Guardar(*c.vueltas);
    Armar();
    MarcarSemaforo();
    // A value the sequencer would not set by itself, so the 0 expected after the frame proves that
    // starting clears it, even for an unknown mode.
    sesion->posicionJugador = 7;
    EXPECT_EQ(sesion->vueltasObjetivo, 99999);  // before any session is set
    Frames(1);
    EXPECT_EQ(sesion->sesionActual, c.esperada);
    EXPECT_EQ(sesion->vueltasObjetivo, c.vueltasObjetivo);
    EXPECT_EQ(sesion->posicionJugador, 0);
    EXPECT_EQ(SemaforoReiniciado(), c.reinicia);
  }
}

TEST_F(ManagerSesionORLUTest, WeekendRunsQualifyingThenOneHeatOfHalfTheLapsRoundedUpThenTheFinal) {
  struct Vueltas {
    std::optional<int> guardadas;
    int serie, final;
  };
  // The heat gets (laps + 1) / 2 in whole numbers: 5 gives 3, 4 gives 2, 1 stays 1 and 0 stays 0.
  // With no key the default of 3 gives 2.
  const Vueltas casos[] = {{{}, 2, 3}, {1, 1, 1}, {4, 2, 4}, {5, 3, 5}, {0, 0, 0}};
  for (const Vueltas& c : casos) {
    SCOPED_TRACE(testing::Message() << "OpcionesVueltas " << c.guardadas.value_or(-99));
    Engine::Get().Reset();
    Prefs::DeleteAll();
    Claves::Sesion.Guardar(1);
    if (c.guardadas) Claves::OpcionesVueltas.Guardar(*c.guardadas);
    Armar();
    Frames(1);
    ASSERT_EQ(sesion->sesionActual, TipoSesion::Clasificacion);
    EXPECT_EQ(sesion->vueltasObjetivo, 1);

    // Marked again before each advance, because the restart before it has already cleared the
    // marks.
    MarcarSemaforo();
    sesion->SiguienteSesion();
    EXPECT_EQ(sesion->sesionActual, TipoSesion::Serie);
    EXPECT_EQ(sesion->vueltasObjetivo, c.serie);
    EXPECT_TRUE(SemaforoReiniciado());

    MarcarSemaforo();
    sesion->SiguienteSesion();
    EXPECT_EQ(sesion->sesionActual, TipoSesion::Final);
    EXPECT_EQ(sesion->vueltasObjetivo, c.final);
    EXPECT_TRUE(SemaforoReiniciado());
  }
}

TEST_F(ManagerSesionORLUTest, NextSessionDoesNothingInTerminalSessions) {
  Armar();
  Frames(1);
  struct Terminal {
    TipoSesion sesion;
    int vueltas;
  };
  const Terminal casos[] = {{TipoSesion::Final, 3}, {TipoSesion::Practica, 0}, {TipoSesion::Contrarreloj, 12}};
  for (const Terminal& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.sesion));
    // The session is written directly, without the sequencer's own transition, so its lap goal and
    // the marked lights can change only through the two calls below.
    sesion->sesionActual = c.sesion;
    sesion->vueltasObjetivo = c.vueltas;
    MarcarSemaforo();
    sesion->SiguienteSesion();
    sesion->SiguienteSesion();
    EXPECT_EQ(sesion->sesionActual, c.sesion);
    EXPECT_EQ(sesion->vueltasObjetivo, c.vueltas);
    EXPECT_FALSE(SemaforoReiniciado());
    // SemaforoReiniciado is also false when just one of its two conditions holds, so the clock
    // needs its own check.
    EXPECT_EQ(semaforo->tiempo, 5.0f);
  }
}

TEST_F(ManagerSesionORLUTest, WithoutLightsSessionsStillAdvanceAndOneLineIsLogged) {
  Claves::Sesion.Guardar(3);
  LogCapture log;
  Armar(/*conSemaforo=*/false);
  Frames(1);
  // Counted after the first session and before the two advances.
  EXPECT_EQ(log.Count("sin semáforo"), 1);
  EXPECT_EQ(sesion->sesionActual, TipoSesion::Clasificacion);
  sesion->SiguienteSesion();
  sesion->SiguienteSesion();
  EXPECT_EQ(sesion->sesionActual, TipoSesion::Final);
  EXPECT_EQ(sesion->vueltasObjetivo, 3);
}

}  // namespace
