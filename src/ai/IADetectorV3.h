#pragma once

#include <cstdint>
#include <vector>

#include "ai/AutoYDistancia.h"
#include "platform/Component.h"

class GameObject;

// The side-by-side detector of an AI car: weighs the cars running alongside
// and gives a signed coefficient, positive when the pressure comes from the
// left, negative from the right.
class IADetectorV3 : public Component {
 public:
  std::vector<GameObject*> autosRivales;     // every other car of the field, gathered at start
  std::vector<AutoYDistancia> autosALaPar;   // the cars alongside, nearest first
  float margenTrompa = 9.0f;                 // metres: front limit of "alongside", along the other car's axis
  float margenCola = -9.0f;                  // metres: rear limit of "alongside"
  float margenMinLateral = 5.0f;             // metres: distance at which a car alongside weighs 1
  float margenMaxLateral = 10.0f;            // metres: distance at which it weighs 0
  float coeficienteEsquiveIzq = 0.0f;        // pressure from cars on the left, 0..1
  float coeficienteEsquiveDer = 0.0f;        // pressure from cars on the right, 0..1
  float coeficienteEsquiveNorm = 0.0f;       // left minus right, -1..1
  float limiteLateral = 10.0f;               // metres: a car further sideways than this is not alongside (pit lane, other side of a wall)

  // Gathers the rivals: every car tagged "AutoIA", then the player's car; never the own car.
  void Start() override;
  void FixedUpdate() override;

  void BuscarRivales();
  void PasoALaPar();
  void PasoCoeficiente();

  float GetCoeficienteNorm() const { return coeficienteEsquiveNorm; }

 private:
  // Where each rival sits in the shared table of the physics step, valid
  // while the table's car list is the one numbered listaVista_ and the
  // rivals are still rivalesIndexados_.
  std::vector<int> indices_;
  std::vector<GameObject*> rivalesIndexados_;
  uint64_t listaVista_ = 0;
  void Indexar();
};
