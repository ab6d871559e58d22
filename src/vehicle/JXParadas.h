#pragma once

#include "platform/Component.h"

class GameObject;
class JXControlador;
class JXHUD;

// The pit stop: the pit-box marker shows once the car is in the pit lane;
// coming to rest inside the box opens the HUD's pit menu, once per visit.
// Lap timing forwards the pit triggers here.
class JXParadas : public Component {
 public:
  GameObject* objetosParada = nullptr;  // the pit-box marker ("Pista"/"Spawnpoints"/"ParadaBox")
  JXControlador* auto_ = nullptr;       // the car
  JXHUD* hud = nullptr;                 // the HUD on the same object
  bool enParada = false;                // inside the pit box's trigger volume
  bool parado = false;                  // this visit's stop has been taken

  void EntroABoxes();
  void SalioDeBoxes();
  void PosicionCorrecta() { enParada = true; }
  void PosicionIncorrecta() { enParada = false; }

  void Start() override;
  void Update() override;
};
