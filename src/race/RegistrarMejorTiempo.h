#pragma once

#include <string>

#include "platform/Component.h"

// Authoring aid: writes a best-lap record for the active track into the
// game's own data folder ("Guardados/Tiempos/" + track key + ".txt"), in the
// best-lap file format, on the first frame on which cargar is set. Nothing in
// the game reads that folder.
class RegistrarMejorTiempo : public Component {
 public:
  bool cargar = false;         // scene setting: write the record on the next frame
  float mejorTiempo = 0.0f;    // scene setting: the lap time to write, s
  std::string circuitoActual;  // the track key the record was written for

  void Update() override;

  // Application data folder + "/Guardados/Tiempos/" + key + ".txt".
  static std::string Ruta(const std::string& circuitoKey);
};
