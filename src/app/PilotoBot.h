#pragma once

#include <vector>

#include "platform/Component.h"

class IAVelocidad;
class JXControlador;
class JXControles;
class JXSemaforo;
class ManagerSesionORLU;
class Transform;

// A driver for the player's car that presses what a player presses: the
// input component's throttle, brake, steer and reverse buttons, once per
// physics step. It follows the track's racing line ("Fastline") and brakes
// for its speed markers as the computer drivers do, leaves the pit box along
// the pit path ("Boxes"), holds still on the grid until the lights release
// the field, and keeps under the pit-lane limiter. The headless runs put it
// on the player's car; it is also the demo's driver when no display exists.
class PilotoBot : public Component {
 public:
  static constexpr float kRadioNodo = 9.0f;          // metres: a node this close counts as reached
  static constexpr float kMiraBase = 9.0f;           // metres of look-ahead at a standstill
  static constexpr float kMiraPorVelocidad = 0.45f;  // extra look-ahead per m/s
  static constexpr float kDeceleracion = 7.0f;       // m/s² the bot counts on when braking for a mark
  static constexpr float kMargenFrenado = 12.0f;     // metres of braking margin before a mark
  static constexpr float kVelocidadBoxes = 45.0f;    // game speed on the pit path without a limiter
  static constexpr float kSegundosAtascado = 2.5f;   // stopped this long with throttle: back out
  static constexpr float kSegundosReversa = 1.5f;    // how long to back out
  static constexpr float kVelocidadCurvaMinima = 15.0f;  // game speed allowed at the sharpest aim
  static constexpr float kAgarre = 0.8f;             // sideways grip, in g, the bot counts on in a bend

  JXControles* controles = nullptr;          // start: the car's input component (the buttons)
  JXControlador* controlador = nullptr;      // start: the car's controller, for the read-outs
  JXSemaforo* semaforo = nullptr;            // start: the start lights
  ManagerSesionORLU* managerSesion = nullptr;  // start: the session sequencer
  bool enBoxes = false;                      // following the pit path
  int nodo = 0;                              // index of the node being aimed for on the current path

  void Start() override;
  void FixedUpdate() override;
  // Re-finds the place on the track after the car was moved (a new session).
  void Reubicar();

 private:
  struct Camino {
    std::vector<Transform*> nodos;
    std::vector<const IAVelocidad*> marcas;  // speed marker per node, or null
    std::vector<float> acumulado;            // metres along the path to each node
    std::vector<float> limite;               // game speed each node allows: its marker's and its bend's
    float largo = 0.0f;                      // metres round the whole path
  };
  static void Llenar(Transform* contenedor, Camino& c);
  int MasCercanoAdelante(const Camino& c, int desde, int cuantos) const;
  float VelocidadObjetivo(float v) const;  // game speed not to exceed now
  void Direccion(float objetivo);
  void Pedales(bool acelerar, bool frenar);

  Camino pista_;
  Camino boxes_;
  int nodoSalida_ = -1;        // last pit-path node before its long closing segment: the exit
  float atascado_ = 0.0f;      // seconds with throttle held and no speed
  float reversa_ = 0.0f;       // seconds left backing out
  bool acelerando_ = false;    // the throttle button is held
  bool frenando_ = false;      // the brake button is held
  int direccion_ = 0;          // steer button held: -1 left, 0 none, +1 right
};
