#pragma once

#include <memory>

class AnimationClip;
class GameObject;
class Transform;

// The generic car templates every car of the field is made from, and the
// driver figure they carry. The rig setup turns a generic car into a model by
// moving and sizing these parts and adding the body shell under "Carcasa".
//
//   JugadorBase (tag "AutoPlayer")      IABase (tag "AutoIA")
//     child 0 "Modificador"  rig component holder (both)
//     "Sensor"       lap-line trigger        "Sensor"
//     "CoM"          centre-of-mass marker   "CoM"
//     "Piloto"       driver figure node      "Piloto"
//     "Collider"     body box                "Collider"
//     "Carcasa"      body-shell holder       "Carcasa"
//     "DD" "DI" "TD" "TI" wheel colliders    the same
//     "Camaras" (PivoteAfuera/CamaraAfuera, CamaraCockpit, CamaraCapo), "CamaraReversa", "ObjAlerones", "Tierra"
//                                            "SensorDelIzq" "SensorTraIzq" "SensorDelDer" "SensorTraDer",
//                                            "DetectorCentro" "DetectorIzq" "DetectorDer", "DetectorLado"
class PlantillasAutos {
 public:
  static constexpr int kCapaAutos = 8;  // physics layer of every car body and its wheels
  static constexpr const char* kJugador = "Prefabs/Autos/JugadorBase";
  static constexpr const char* kIA = "Prefabs/Autos/IABase";
  static constexpr const char* kPiloto = "Prefabs/Autos/Piloto";

  static GameObject* ConstruirJugador();
  static GameObject* ConstruirIA();
  // The seated driver: suit and helmet are skinned meshes with the materials
  // "Buzo" and "Casco", which the driver-gear code recognises.
  static GameObject* ConstruirPiloto();

 private:
  static GameObject* ConstruirComun(const char* nombre, const char* tag);
  // The player's components: controller, sound, cameras, input, surfaces,
  // dirt, pit stop, driver motion and the rig on child 0.
  static void ArmarJugador(GameObject* root);
  // The driver's steering clip "Take 001".
  static std::shared_ptr<AnimationClip> ClipVolante();
  // The AI car's driver, dynamics, rig, lap sensor and traffic detectors.
  static void ArmarIA(GameObject* root);
};
