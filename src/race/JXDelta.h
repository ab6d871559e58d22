#pragma once

#include <array>

#include "platform/Component.h"

class BezierPath;

// The live lap delta of the player's car. When the race scene starts it lays
// the lap markers along the track's centre line (they serve every car); at
// each marker it keeps the time into the current lap and compares it with
// the time the best lap had there.
class JXDelta : public Component {
 public:
  static constexpr int kMarcadores = 250;     // markers laid along the lap
  static constexpr int kLargoTiempos = 500;   // entries of each time array
  static constexpr const char* kPlantillaMarcador = "Prefabs/Objetos/Delta";

  float tiempoDelta = 0.0f;                         // s: current lap minus best lap at the last marker; > 0 slower
  int recorrido = 0;                                // index of the last marker passed
  bool activada = false;                            // a best lap exists, so the delta means something
  std::array<float, kLargoTiempos> tiemposPorWP{};  // current lap: s into the lap at each marker; 0 not passed
  std::array<float, kLargoTiempos> bestTiemposPorWP{};  // best lap: the same; 0 not passed
  float clockPos = 0.0f;                            // not used
  BezierPath* camino = nullptr;                     // the centre line the markers are laid on

  void Start() override;

  // The car passed marker indice at tiempo seconds into the lap. An index
  // outside the arrays is ignored; with a best lap, a marker the best lap
  // never passed leaves the delta as it was.
  void TocoPunto(int indice, float tiempo);
  // The current lap becomes the reference.
  void MejorVuelta();
  // A new lap: the current lap's times start from zero.
  void Vuelta();
  float getDeltaPos() const { return tiempoDelta; }
  bool getDeltaActivo() const { return activada; }

  // Lays the markers as children of the path's object, marker 0 at the
  // path's start and the indices growing against the path's direction, each
  // turned to face the next. Nothing when the path is missing.
  void TenderMarcadores();

 private:
  // Which markers the current and the best lap passed. A time of 0 cannot
  // say it: marker 0 sits on the line and is passed 0 s into the lap.
  std::array<bool, kLargoTiempos> pasados_{};
  std::array<bool, kLargoTiempos> bestPasados_{};
};
