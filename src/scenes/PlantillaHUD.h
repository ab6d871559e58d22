#pragma once

class GameObject;

// The screen overlay of the player car's template: a canvas 1440 units high
// whose panels are anchored to its edges and corners, so it fits any aspect
// ratio, and the HUD, spotter and proximity-arrow components that drive it.
//
//   "HUD" (UICanvas)
//     "Esquema0", "Esquema1"   control layouts (pedals right / pedals left),
//                              each with its pedals, steering arrows or tilt
//                              panel, reverse, camera and mirror buttons and
//                              its instruments (speed, gear, rev bar and
//                              needle, fuel)
//     "Practica", "Carrera"    lap, time and position read-outs
//     "Delta", "Offtracks", "Semaforo", "Radio", "Flechitas", "Pausar"
//     "MenuPausa", "MenuBoxes" menus over a backdrop that shields the controls
//     "QualyTerminada", "SerieTerminada", "FinalTerminada"
//                              results screens: 0 title, 1 column captions,
//                              2 the 25 rows, 3 next-session (or exit)
//                              button, 4 the player's position label
//   "Señuelo0".."Señuelo3"     3D decoys the arrows aim with
class PlantillaHUD {
 public:
  static constexpr int kEsquemas = 2;  // control layouts, in the order of "OpcionesControlesEsquema"

  // Builds the overlay under the player's car and adds the HUD, the spotter
  // and the arrows to it, bound to the components the car already carries
  // (controller, input, lap timing). Returns the canvas object.
  static GameObject* Construir(GameObject* autoJugador);
};
