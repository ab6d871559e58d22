#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Auto.h"
#include "data/Piloto.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"
#include "race/AutoResultado.h"
#include "race/TipoSesion.h"
#include "vehicle/JXSuperficie.h"

class GameObject;
class JXControlador;
class JXResultados;
class ManagerSesionORLU;
class Material;
class Transform;
struct Campeonato;

// The race scene's track manager, on the manager object (tag "ManagerPista").
// Before the first frame it reads the stored choices, loads the category's
// cars, the driver gear and the category rules, collects the spawn points,
// switches the guide and the weather and spawns the player's car and the
// computer-driven field on pit boxes, grid slots or the qualifying start,
// dressing every car with its livery, gear and identity. Between the sessions
// of a weekend it puts every car back on the grid in result order.
class JXManagerPista : public Component {
 public:
  // A position with a rotation, taken from a scene object's world transform.
  struct Pose {
    Vector3 position;     // metres, world
    Quaternion rotation;  // world
  };

  bool cargarJugador = true;                 // scene setting: spawn the player's car
  std::vector<JXSuperficie> superficies;     // scene setting: the track's surface table
  GameObject* pista = nullptr;               // scene setting: the track object
  int tipoSesion = 0;                        // stored game mode: 0 practice, 1 race, 2 time attack, 3 championship
  int tipoClima = 0;                         // stored weather: 0 sunny, else cloudy
  JXControlador* autoPlayer = nullptr;       // the spawned player's controller, once cars carry one
  JXResultados* managerResultados = nullptr; // the classification on the same object
  std::vector<Auto> autosDisponibles;        // the category's cars not yet taken for the field
  std::vector<Auto> autosEnpista;            // cars taken for the field, in the order taken
  std::vector<Auto> autosTotales;            // the category's full car list, catalogue order
  GameObject* posGrillas = nullptr;          // scene setting: children are the grid slots
  GameObject* posBoxes = nullptr;            // scene setting: children are the pit boxes
  GameObject* posLargadaMovimiento = nullptr;  // scene setting: children are the rolling-start slots
  std::vector<Pose> grillas;                 // grid slots, child order
  std::vector<Pose> grillasMovimiento;       // rolling-start slots, child order
  std::vector<Pose> boxes;                   // pit boxes, child order
  GameObject* hotlap = nullptr;              // scene setting: the player's qualifying start pose
  std::vector<Piloto> cascos;                // helmets of the gear list
  std::vector<Piloto> buzos;                 // suits of the gear list
  std::vector<AutoResultado> resultadosProvi;  // finishing order handed over for the next session
  int autosCargados = 0;                     // cars spawned so far; slot of the next car
  GameObject* climaSoleado = nullptr;        // scene setting: sunny weather set-up
  GameObject* climaNublado = nullptr;        // scene setting: cloudy weather set-up
  std::shared_ptr<Material> cieloSoleado;    // scene setting: sunny sky
  std::shared_ptr<Material> cieloNublado;    // scene setting: cloudy sky
  int WaypointLargada = 0;                   // scene setting: racing-line node where grid starters join the line
  bool largadaMovimiento = false;            // the category starts heats and finals rolling
  int cantSeries = 0;                        // the category's number of heats; kept, not used
  bool carreraCompleta = false;              // a race runs the full weekend
  ManagerSesionORLU* managerSesiones = nullptr;  // the session sequencer on the same object
  std::shared_ptr<Campeonato> campeonato;    // the championship being raced (game mode 3 with a file)
  std::vector<GameObject*> autosCargadosObj; // spawned car objects, spawn order
  TipoSesion tipoDeSesion = TipoSesion::Practica;  // session the scene opens with

  static constexpr int kCantidadesIA[5] = {10, 12, 15, 18, 21};  // field sizes by the stored option 0..4
  static constexpr float kVelocidadHotlap = 12.5f;  // m/s, the flying start of a qualifying lap
  static constexpr float kVelocidadMovimientoJugador = 3.5f;  // m/s, player at a rolling start
  static constexpr float kVelocidadMovimientoIA = 7.5f;       // m/s, AI at a rolling start
  static constexpr float kLimitadorBoxes = 60.0f;             // pit-lane speed limit, game speed unit

  void Start() override;

  const std::vector<JXSuperficie>& getSuperficies() const { return superficies; }
  GameObject* getPista() const { return pista; }
  int getWaypointLargada() const { return WaypointLargada; }
  bool getLargadaMovimiento() const { return largadaMovimiento; }
  TipoSesion getTipoDeSesion() const { return tipoDeSesion; }
  void SetResultadosProvi(const std::vector<AutoResultado>& resultadosX) { resultadosProvi = resultadosX; }

  // Moves the weekend on and re-grids every car in the given order; with
  // none, in the order handed over by SetResultadosProvi.
  void NuevaSesion(const std::vector<AutoResultado>* autosEnOrden = nullptr);
  void NuevaSesion(const std::vector<AutoResultado>& autosEnOrden) { NuevaSesion(&autosEnOrden); }

  // Spawning, in the steps the start runs them.
  void SpawnearAutos();
  // Takes a random car not yet on track (never the last listed while others remain).
  bool ElegirAutoNoCargado(Auto& elegido);
  // Creates one car on the next slot; null (with a log line) when the slot is missing.
  GameObject* CargarAuto(bool paraGrilla, bool jugador, const Auto& autoX, const std::string& categoria);
  // Dresses the driver: suit and helmet textures from the stored choices.
  void PonerRopa(GameObject* autoObj);
  // Livery and glass of the car's body shell.
  static void PonerSkin(GameObject* autoObj, const std::string& categoria, const std::string& paint);

 private:
  void LlenarListas();
  void PonerGuiaYClima();
  bool PoseDeLugar(bool paraGrilla, bool jugador, int lugar, Pose& pose) const;
  int LugaresIA() const;  // AI cars that fit both the pit boxes and the grid, the player's place kept
  static void Recolectar(const GameObject* padre, std::vector<Pose>& destino);
  static void Colocar(GameObject* autoObj, const Pose& pose, float velocidad);

  std::string categoria_;                 // category whose cars are raced
  std::vector<AutoResultado> orden_;      // copy of the order being re-gridded
};
