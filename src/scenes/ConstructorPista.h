#pragma once

#include <vector>

class GameObject;
class JXSuperficie;
class Transform;
struct PistaDescripcion;

// Turns a track description into the track's object tree: the root tagged
// "Pista" with "LiveCam", "Guia", "Spawnpoints" ("Boxes", "Grilla", "Hotlap",
// "LargadaMovimiento", "ParadaBox"), "Centerline" (its child "Camino" carries
// the centre line's Bezier path), "IA" ("Fastline", "Boxes" and the line,
// pit-exit and box markers), "Cronometraje" (timing, pit and off-track
// volumes), "Adelantamientos" (overtaking zones), "Suelo" (one ground mesh
// per surface, each also drawn), "Barreras" (solid barriers) and
// "Escenografia" (what is drawn and never collided with).
class ConstructorPista {
 public:
  // Builds the tree in the active scene at the origin and returns its root.
  static GameObject* Construir(const PistaDescripcion& d);
  // The description's surface table as the surface code reads it.
  static std::vector<JXSuperficie> Superficies(const PistaDescripcion& d);

  static constexpr float kAlturaNodos = 1.0f;       // height of the AI nodes and the centre line, metres
  static constexpr float kAnchoPiano = 1.5f;        // kerb width beyond the asphalt edge, metres
  static constexpr float kAnchoGuia = 0.6f;         // painted driving line width, metres
  static constexpr float kCeldaTerreno = 40.0f;     // cell of the ground under everything, metres
  static constexpr float kBordeTerreno = 150.0f;    // how far that ground reaches beyond the track, metres
  static constexpr float kCeldasTerreno = 120.0f;   // that ground has at most this many cells a side
  static constexpr int kCapaVolumenes = 2;          // physics layer of the trigger volumes and AI gates: rays pass them

 private:
  static void ArmarSuelo(const PistaDescripcion& d, Transform* padre);
  static void ArmarCaminos(const PistaDescripcion& d, Transform* ia);
};
