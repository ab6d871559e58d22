#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "data/BDResultado.h"
#include "data/TiempoReferencia.h"
#include "platform/Component.h"
#include "race/AutoResultado.h"
#include "race/TipoSesion.h"

class IAIdentidad;
class JXHUD;
class JXManagerPista;
class ManagerSesionORLU;
struct Campeonato;

// The race scene's live classification, on the manager object (tag
// "ManagerPista"). Every car's identity reports to it when the car is created,
// at every timing line and at every lap-fraction marker; from those reports it
// keeps three lists: creation order, running order on track and lap order.
//
// Rows are matched by racing number together with the entry id, so that the
// player's car ("Jugador") and an AI entry of the same car, which share a
// number in a championship, keep separate rows.
//
// When the player completes the session's laps the classification of that
// moment is frozen and handed to the HUD's results screen; prizes and
// championship points are paid from that frozen copy when the player leaves
// (the live lists keep changing behind the screen), once per scene.
class JXResultados : public Component {
 public:
  static constexpr int kMaxAutos = 32;  // rows reserved per list at scene start
  static constexpr float kSinTiempo = 1e12f;      // s: this and above are no-time markers, not laps
  static constexpr float kNoEncontrado = 1e14f;   // s: the player's time when the player has no row

  // A session that ended in this scene and the classification handed to the
  // results screen then.
  struct SesionTerminada {
    TipoSesion sesion = TipoSesion::Practica;  // the session that ended
    std::vector<AutoResultado> filas;          // its classification, frozen when it ended
  };

  std::vector<AutoResultado> Autos;               // creation list; sorted by mejorTiempo
  std::vector<AutoResultado> AutosPorPosicion;    // running order on track
  std::vector<AutoResultado> AutosPorVueltas;     // lap order: the session classification
  std::vector<AutoResultado> AutosClasificacion;  // qualifying result, once qualifying has ended
  std::array<float, 26> puntaje{};                // championship points by finishing position 1..26
  int recompensaBasica = 500;                     // basic prize, money
  int recompensaMedia = 1000;                     // medium prize, money
  int recompensaGanadora = 1500;                  // winner's prize, money
  int recompensaBasicaChamp = 1500;               // basic championship prize, money
  int recompensaMediaChamp = 3000;                // medium championship prize, money
  int recompensaGanadoraChamp = 5500;             // championship winner's prize, money
  BDResultado resultados;                         // the track's lap records, loaded for the time-attack prize
  JXManagerPista* managerPista = nullptr;         // the track manager on the same object
  ManagerSesionORLU* managerSesion = nullptr;     // the session sequencer on the same object
  JXHUD* autoHUD = nullptr;                       // the HUD on the player's car (tag "AutoPlayer")
  TiempoReferencia refTiempos;                    // reference lap times of this track and category
  float coefDificultadIA = 0.0f;                  // difficulty factor 0..1
  int tipoSesion = 0;                             // the stored game mode "Sesion"
  float bestTiempoJugador = 1e13f;                // player's best lap as ranked by the time-attack prize, seconds
  bool carreraTerminada = false;                  // the current session is finished
  std::vector<SesionTerminada> sesionesTerminadas;  // every session that ended in this scene, in order
  int sesionCongelada = -1;                       // index in sesionesTerminadas of the current session's result; -1 while it runs
  bool pagado = false;                            // AbandonoSesion has paid (or scored) in this scene
  bool refEncontrada = false;                     // refTiempos holds this track's entry

  void Awake() override;
  void Start() override;
  // The end-of-session check, then the HUD lookup while it is missing.
  void Update() override;

  // Reports from the identities.
  void AgregarAuto(const IAIdentidad& identidad);
  void AgregarAutoVuelta(const IAIdentidad& identidad);
  void AgregarAutoPos(const IAIdentidad& identidad);

  // Empties the three live lists (the qualifying result stays); the new
  // session has no frozen result yet.
  void ReiniciarResultados();
  // A car's reset row at a session start, in grid order: it enters the lap
  // list and the running order, so every car has a row before it reports.
  void SembrarAuto(const IAIdentidad& identidad);

  // When the player has completed the session's laps: freezes the result,
  // hands it to the HUD, records the player's position in the sequencer.
  void ChequearFinSesion();
  // The qualifying order: the player's best lap against times drawn for
  // every other car from the reference times and the difficulty.
  std::vector<AutoResultado> ResultadosClasificacion();
  // Pays the prize of the game mode (or scores the championship race), once
  // per scene; called by the HUD's exit button before the menu loads.
  void AbandonoSesion();
  // The time-attack prize from the player's best lap against the track's
  // lap records; 0 when none is earned.
  int PremioContrarreloj();
  // Adds the frozen result's points to the championship file, advances its
  // calendar and, at its end, returns the championship prize (else 0).
  int ActualizarCampeonato();
  // The result of the current session, frozen when it ended; null while it runs.
  const SesionTerminada* getResultadoSesion() const;
  const std::vector<SesionTerminada>& getSesionesTerminadas() const { return sesionesTerminadas; }

  // 1-based index of the row "Jugador" in the running order; 0 when absent.
  int getPosicion() const;
  int getCantAutos() const { return static_cast<int>(AutosPorPosicion.size()); }
  // Laps of the row "Jugador" in the running order; 0 when absent.
  int getVueltasJugador() const;
  // 1-based index of the row "Jugador" in the lap order; 0 when absent.
  int getResultadoRace() const { return getResultadoRacePiloto("Jugador"); }
  // 1-based index of the first row with that id in the lap order; 0 when absent.
  int getResultadoRacePiloto(std::string_view idPiloto) const;
  bool CarreraTerminada() const { return carreraTerminada; }
  const std::vector<AutoResultado>& getAutosPVueltas() const { return AutosPorVueltas; }
  const std::vector<AutoResultado>& getAutosQualy() const { return AutosClasificacion; }

  // First matching row, or null.
  const AutoResultado* BuscarAutoPorID(std::string_view idX) const;
  const AutoResultado* BuscarAutoPorIDPos(std::string_view idX) const;
  const AutoResultado* BuscarAutoPorIDVueltas(std::string_view idX) const;
  const AutoResultado* BuscarAutoPorNum(std::string_view numX) const;
  const AutoResultado* BuscarAutoPorNumPos(std::string_view numX) const;
  const AutoResultado* BuscarAutoPorNumVuelta(std::string_view numX) const;

  // The row an identity reports as, written into an existing row so that a
  // repeated report reuses its storage.
  static void Convertir(const IAIdentidad& identidad, AutoResultado& fila);

 private:
  // Replaces the car's row (or adds one) and moves it to the end of the list.
  static AutoResultado& Upsert(std::vector<AutoResultado>& lista, const IAIdentidad& identidad);
  // Upsert, the row stamped with this frame, then the list sorted stably by `antes`.
  template <class Antes>
  static void Reportar(std::vector<AutoResultado>& lista, const IAIdentidad& identidad, Antes antes);
  void ReservarListas();
  void CargarReferencias();
  static void SumarDinero(int premio);
  bool jugadorVisto_ = false;  // the object tagged "AutoPlayer" has been looked at for its HUD
};
