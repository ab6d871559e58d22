#pragma once

#include <cstddef>

class Transform;
struct PistaDescripcion;

// The solid and the drawn surroundings of a track, from its description.
//
// "Barreras": per barrier line ("BarreraIzquierda", "BarreraDerecha",
// "MuroBoxes") a static solid in parts ("Parte00", ...; MeshColliders on the
// ground's layer, with the physics material "Barrera"): a run of stretches
// whose face runs along the barrier line and whose solid reaches
// kFondoBarrera away from the track, so a car arriving at racing speed is
// pushed back to the near side. Stretches and parts share their joints, so
// nothing slips between them. As meshes the wheels' ground rays find them
// through the ground grid (hundreds of static boxes would be scanned one by
// one for every wheel), and in parts a car meets only the ones near it.
//
// "Escenografia": meshes with named materials and no colliders, in world
// coordinates (every object sits at the origin): the ground as the renderer
// draws it, kerbs in red and white, barrier faces, the pit building, the
// grandstands, the start gantry with its dark lamp housings ("Portico", whose
// child "Luces" is where the start lights hang), the finish line, trees and
// bushes beyond the barriers. The material names, which the renderer colours
// or textures by, are listed in docs/pistas.md.
class ConstructorEscenografia {
 public:
  static void ArmarBarreras(const PistaDescripcion& d, Transform* padre);
  static void ArmarEscenografia(const PistaDescripcion& d, Transform* padre);

  static constexpr int kCapaSuelo = 0;             // physics layer of the ground and the barriers
  static constexpr float kFondoBarrera = 3.0f;     // how far a barrier's solid reaches behind its face, metres
  static constexpr float kFondoMuro = 1.6f;        // the pit wall's solid, from its track face towards the lane
  static constexpr float kAltoBarrera = 1.6f;      // height of a barrier's solid, metres
  static constexpr size_t kTramosPorParte = 150;   // stretches of a barrier in one collider
  static constexpr float kFriccionBarrera = 0.3f;  // a car glances off rather than sticking
  static constexpr float kReboteBarrera = 0.05f;
};
