#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/JXSuperficie.h"

class GameObject;
class Transform;

// A race scene as its builder assembled it: the track, the manager object
// and the scene settings the race components take from the track. Builders
// of other components register an "armador" that receives it once the track
// is built (the track manager, the sessions, the timing...), so that each
// adds its components to the manager object and sets their scene settings.
class EscenaCarrera {
 public:
  std::string key;                        // track key, the scene's name
  GameObject* pista = nullptr;            // track root, tagged "Pista"
  GameObject* manager = nullptr;          // tagged "ManagerPista"
  GameObject* anuncios = nullptr;         // tagged "Anuncios"
  GameObject* climaSoleado = nullptr;     // sunny weather set-up (active)
  GameObject* climaNublado = nullptr;     // cloudy weather set-up (inactive)
  std::string cieloSoleado;               // sky for sunny weather
  std::string cieloNublado;               // sky for cloudy weather
  Transform* posBoxes = nullptr;          // children: pit boxes
  Transform* posGrillas = nullptr;        // children: grid slots
  Transform* posLargadaMovimiento = nullptr;  // children: rolling-start slots
  Transform* hotlap = nullptr;            // qualifying start pose
  std::vector<JXSuperficie> superficies;  // the track's surface table
  int WaypointLargada = 0;                // first racing-line node ahead of the grid
  Transform* posSemaforo = nullptr;       // on the start gantry: where the start lights hang, facing the grid

  using Armador = std::function<void(EscenaCarrera&)>;
  // Armadores run in ascending order (equal orders in registration order).
  // Returns a handle for QuitarArmador.
  static int RegistrarArmador(int orden, Armador armador);
  static void QuitarArmador(int handle);

  // Builds the race scene of a track in the active scene. With a missing or
  // broken track description it logs one line and builds nothing more than
  // the manager object. Once the armadores have run, the manager's child
  // "Semaforo" (the start lights) is hung on the gantry at posSemaforo, and
  // each light that has nothing to draw gets a red lamp ("LuzRoja").
  static void Construir(std::string_view key);
  // Keys of every track with a race scene, in catalogue order.
  static const std::vector<std::string>& Claves();
};
