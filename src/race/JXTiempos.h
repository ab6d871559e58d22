#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

class GameObject;
class IAIdentidad;
class JXControlador;
class JXDelta;
class JXHUD;
class JXParadas;
class JXPosicion;
class JXSpotter;
struct MejorTiempo;

// The player's lap and sector timing, on the car's child "Sensor". Its
// trigger meets the track's timing volumes: it counts laps, decides whether
// each lap is valid, keeps the last and the best lap, reports every crossing
// of the line to the car's identity, feeds the lap delta and the track
// position, switches the pit-lane limiter and, in time attack, keeps the best
// lap of each track in a file of the persistent data folder.
//
// Timing volumes are matched by name in any capitalisation: "VOR_Start" (the
// line), "VOR_Sec1", "VOR_Sec2", "VOR_PitEntry", "VOR_PitExit", and any name
// that begins with "VOR_Offtrack"; by tag, "ParadaBox" (the pit box) and
// "VORDelta" (a lap marker).
class JXTiempos : public Component {
 public:
  static constexpr float kSinTiempo = 1e12f;  // s: no lap time
  static constexpr float kLimitadorBoxes = 60.0f;  // pit-lane speed limit, game speed unit

  GameObject* auto_ = nullptr;         // scene setting: the car this sensor belongs to
  JXSpotter* spotter = nullptr;        // scene setting: the car's spotter, may be absent
  IAIdentidad* identidad = nullptr;    // scene setting: the car's identity
  JXDelta* delta = nullptr;            // found on auto_
  JXControlador* controlador = nullptr;  // found on auto_
  JXHUD* hud = nullptr;                // found on auto_
  int vueltas = 0;                     // laps completed in this session
  float mejorVuelta = kSinTiempo;      // s: best valid lap of the session; kSinTiempo when none
  float ultimaVuelta = kSinTiempo;     // s: last lap; kSinTiempo when it was not valid or none was run
  bool saleDeBoxes = true;             // the lap began in the pits, at a (re)start or went through the pit lane: not valid
  bool offTracks = false;              // the lap was invalidated by leaving the track
  int sectores = 0;                    // sector lines passed in this lap: 0, 1 or 2
  float tiempo = 0.0f;                 // s of scaled game time since the last line crossing (or since start)
  JXParadas* paradas = nullptr;        // found on auto_
  JXPosicion* posiciones = nullptr;    // found on auto_

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& otro) override;
  void OnTriggerStay(Collider& otro) override;
  void OnTriggerExit(Collider& otro) override;

  int getVueltas() const { return vueltas; }
  float getMejorTiempo() const { return mejorVuelta; }
  float getUltimaVuelta() const { return ultimaVuelta; }
  float getTiempo() const { return tiempo; }
  bool getOfftracks() const { return offTracks; }

  // The lap can no longer be valid (off track); the HUD restarts its warning.
  void VueltaInvalida();
  // Session restart: laps, sectors and times back to none; the clock runs on.
  void RutinaStart();
  // Laps and sectors back to 0, the lap marked as an out-lap.
  void SaliendoDeBoxes();
  // In time attack, stores the session best in the track's best-lap file
  // when it beats the stored one (or there is none).
  void GuardarMejorTiempo();
  // A valid lap of t seconds: a new session best only when strictly faster.
  void CompararMejorVuelta(float t);

  // What each entered volume means, in the order the checks run.
  void Cruzar(const GameObject& otro);

  // Persistent data folder + "/Tiempos" + key + ".txt".
  static std::string RutaMejorTiempo(std::string_view circuitoKey);
  // The stored best lap of a track. False when there is no file, it cannot
  // be read as a record, or its time is missing, not above 0 or not finite:
  // all of them mean no record.
  static bool LeerMejorTiempo(std::string_view circuitoKey, MejorTiempo& record);

 private:
  void Linea();
  void EntrarOSalirDeBoxes(bool entrada);
  double tiempoVuelta_ = 0.0;  // s into the lap, summed in double so long laps keep their precision
};
