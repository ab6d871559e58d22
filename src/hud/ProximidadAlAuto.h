#pragma once

#include <vector>

#include "ai/AutoYDistancia.h"
#include "platform/Component.h"

class GameObject;
class JXManagerPista;
class ManagerSesionORLU;
class UIImage;

// Warns the player of computer-driven cars close behind: up to four red
// arrows on the overlay point toward the nearest AI cars behind the player's
// car and fade out with distance. On the player's car.
class ProximidadAlAuto : public Component {
 public:
  static constexpr int kMaxFlechas = 4;           // arrows that can be lit at once
  static constexpr float kDetras = 0.5f;          // forward coordinate (AI car's frame) above which the player is ahead
  static constexpr float kLateralMax = 20.0f;     // sideways limit, units
  static constexpr float kOpacoHasta = 5.0f;      // fully opaque within this distance
  static constexpr float kDesvanecido = 28.0f;    // fade length beyond kOpacoHasta: invisible from 33 units

  std::vector<GameObject*> autosIA;               // start: every AI car, found once
  std::vector<AutoYDistancia> autosDistancia;     // runtime: the nearest AI cars behind, at most 4, nearest first
  std::vector<GameObject*> flechitasHUD;          // template: the arrows; child 0 of each is the arrow's image
  std::vector<GameObject*> señuelosFlechitas;     // template: one decoy per arrow, carried by the car, turned toward its AI car
  JXManagerPista* managerPista = nullptr;         // start: track manager (the pit boxes of qualifying)
  ManagerSesionORLU* managerSesion = nullptr;     // start: session sequencer

  void Start() override;
  void Update() override;  // selection, then arrows

  void Seleccion();
  void Flechas();

 private:
  bool EnSuBox(const GameObject* autoIA) const;
  std::vector<UIImage*> imagenes_;  // each arrow's image (its child 0), found at start
};
