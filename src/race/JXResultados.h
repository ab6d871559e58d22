#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "race/AutoResultado.h"

class IAIdentidad;
class JXManagerPista;
class ManagerSesionORLU;

// The race scene's live classification, on the manager object (tag
// "ManagerPista"). Every car's identity reports to it when the car is created,
// at every timing line and at every lap-fraction marker; from those reports it
// keeps three lists: creation order, running order on track and lap order.
//
// Rows are matched by racing number together with the entry id, so that the
// player's car ("Jugador") and an AI entry of the same car, which share a
// number in a championship, keep separate rows.
class JXResultados : public Component {
 public:
  static constexpr int kMaxAutos = 32;  // rows reserved per list at scene start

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
  JXManagerPista* managerPista = nullptr;         // the track manager on the same object
  ManagerSesionORLU* managerSesion = nullptr;     // the session sequencer on the same object
  float coefDificultadIA = 0.0f;                  // difficulty factor 0..1
  int tipoSesion = 0;                             // the stored game mode "Sesion"
  float bestTiempoJugador = 1e13f;                // player's best lap as ranked by the time-attack prize, seconds
  bool carreraTerminada = false;                  // the current session is finished

  void Awake() override;
  void Start() override;

  // Reports from the identities.
  void AgregarAuto(const IAIdentidad& identidad);
  void AgregarAutoVuelta(const IAIdentidad& identidad);
  void AgregarAutoPos(const IAIdentidad& identidad);

  // Empties the three live lists (the qualifying result stays).
  void ReiniciarResultados();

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
  void ReservarListas();
};
