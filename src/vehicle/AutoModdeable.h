#pragma once

#include <string>
#include <vector>

#include "vehicle/AleronModdeable.h"

// The definition file of a player car ("Json/Auto/Jugador/" + name). Vectors
// are [x, y, z] in the car's frame (x right, y up, z forward); only their
// first three entries are read.
struct AutoModdeable {
  std::string autoNombre;                 // model name; body shell template "Prefabs/Modelos/" + autoNombre
  int peso = 0;                           // rigid-body mass, kg
  int cambios = 0;                        // number of forward gears N
  std::vector<int> velocidadCambios;      // speed (game unit) at which gears 1..N-1 reach the rev cut
  int cambioUpRPM = 0;                    // upshift above these revolutions
  int cambioDownRPM = 0;                  // downshift below these revolutions
  int corteRPM = 0;                       // rev cut
  int minimasRPM = 0;                     // idle revolutions
  bool traccionDelantera = false;         // true: front-wheel drive
  int velocidadMaxima = 0;                // speed (game unit) at which the top gear reaches the rev cut
  int potencia = 0;                       // motor torque per driven wheel at full throttle, N·m
  int torqueFreno = 0;                    // brake torque base, N·m
  float drag = 0.f;                       // rigid-body linear drag
  float repartoFrenadaDelantero = 0.f;    // front brake share, 0..1
  int naftaMaxima = 0;                    // tank size
  float gastoNafta = 0.f;                 // fuel per physics step at full throttle
  std::vector<float> posicionCoM;         // centre-of-mass position
  std::string autoNombreSonido;           // engine-sound name, also in the gear-change event path
  int maxRPMSonido = 0;                   // top of the engine sound's revolution parameter
  std::vector<AleronModdeable> alerones;  // the wings, in order
  std::vector<float> posicionPiloto;      // driver figure position
  std::vector<float> rotacionPiloto;      // driver figure rotation, degrees
  std::vector<float> tamañoPiloto;        // driver figure scale
  std::vector<float> posicionCamAfuera;   // chase camera position
  std::vector<float> rotacionCamAfuera;   // chase camera rotation, degrees
  std::vector<float> posicionCamOnboard;  // cockpit camera position
  std::vector<float> rotacionCamOnboard;  // cockpit camera rotation, degrees
  std::vector<float> posicionCamCapo;     // bonnet camera position
  std::vector<float> rotacionCamCapo;     // bonnet camera rotation, degrees
  std::vector<float> posicionCamReversa;  // rear-view camera position
  std::vector<float> rotacionCamReversa;  // rear-view camera rotation, degrees
  std::vector<float> tamañoCollider;      // body collider scale
  std::vector<float> posicionCollider;    // body collider position
  std::vector<float> posicionSensor;      // sensor node position
  std::string carcasa3D;                  // in the format; the shell is chosen by autoNombre
  std::vector<float> posicionCarcasa3D;   // body-shell holder position
  std::vector<float> rotacionCarcasa3D;   // body-shell holder rotation, degrees
  std::vector<float> tamañoCarcasa3D;     // body-shell holder scale
  std::vector<float> posicionRuedaDD;     // physics wheel position, front right
  std::vector<float> posicionRuedaDI;     // physics wheel position, front left
  std::vector<float> posicionRuedaTD;     // physics wheel position, rear right
  std::vector<float> posicionRuedaTI;     // physics wheel position, rear left
  float radioRuedaDD = 0.f;               // physics wheel radius, m, front right
  float radioRuedaDI = 0.f;               // physics wheel radius, m, front left
  float radioRuedaTD = 0.f;               // physics wheel radius, m, rear right
  float radioRuedaTI = 0.f;               // physics wheel radius, m, rear left
  float stifnessLatRuedaDD = 0.f;         // sideways friction stiffness, front right
  float stifnessLatRuedaDI = 0.f;         // sideways friction stiffness, front left
  float stifnessLatRuedaTD = 0.f;         // sideways friction stiffness, rear right
  float stifnessLatRuedaTI = 0.f;         // sideways friction stiffness, rear left
  float stifnessFrontRuedaDD = 0.f;       // forward friction stiffness, front right
  float stifnessFrontRuedaDI = 0.f;       // forward friction stiffness, front left
  float stifnessFrontRuedaTD = 0.f;       // forward friction stiffness, rear right
  float stifnessFrontRuedaTI = 0.f;       // forward friction stiffness, rear left

  template <class V>
  void Fields(V& v) {
    v("autoNombre", autoNombre);
    v("peso", peso);
    v("cambios", cambios);
    v("velocidadCambios", velocidadCambios);
    v("cambioUpRPM", cambioUpRPM);
    v("cambioDownRPM", cambioDownRPM);
    v("corteRPM", corteRPM);
    v("minimasRPM", minimasRPM);
    v("traccionDelantera", traccionDelantera);
    v("velocidadMaxima", velocidadMaxima);
    v("potencia", potencia);
    v("torqueFreno", torqueFreno);
    v("drag", drag);
    v("repartoFrenadaDelantero", repartoFrenadaDelantero);
    v("naftaMaxima", naftaMaxima);
    v("gastoNafta", gastoNafta);
    v("posicionCoM", posicionCoM);
    v("autoNombreSonido", autoNombreSonido);
    v("maxRPMSonido", maxRPMSonido);
    v("alerones", alerones);
    v("posicionPiloto", posicionPiloto);
    v("rotacionPiloto", rotacionPiloto);
    v("tamañoPiloto", tamañoPiloto);
    v("posicionCamAfuera", posicionCamAfuera);
    v("rotacionCamAfuera", rotacionCamAfuera);
    v("posicionCamOnboard", posicionCamOnboard);
    v("rotacionCamOnboard", rotacionCamOnboard);
    v("posicionCamCapo", posicionCamCapo);
    v("rotacionCamCapo", rotacionCamCapo);
    v("posicionCamReversa", posicionCamReversa);
    v("rotacionCamReversa", rotacionCamReversa);
    v("tamañoCollider", tamañoCollider);
    v("posicionCollider", posicionCollider);
    v("posicionSensor", posicionSensor);
    v("carcasa3D", carcasa3D);
    v("posicionCarcasa3D", posicionCarcasa3D);
    v("rotacionCarcasa3D", rotacionCarcasa3D);
    v("tamañoCarcasa3D", tamañoCarcasa3D);
    v("posicionRuedaDD", posicionRuedaDD);
    v("posicionRuedaDI", posicionRuedaDI);
    v("posicionRuedaTD", posicionRuedaTD);
    v("posicionRuedaTI", posicionRuedaTI);
    v("radioRuedaDD", radioRuedaDD);
    v("radioRuedaDI", radioRuedaDI);
    v("radioRuedaTD", radioRuedaTD);
    v("radioRuedaTI", radioRuedaTI);
    v("stifnessLatRuedaDD", stifnessLatRuedaDD);
    v("stifnessLatRuedaDI", stifnessLatRuedaDI);
    v("stifnessLatRuedaTD", stifnessLatRuedaTD);
    v("stifnessLatRuedaTI", stifnessLatRuedaTI);
    v("stifnessFrontRuedaDD", stifnessFrontRuedaDD);
    v("stifnessFrontRuedaDI", stifnessFrontRuedaDI);
    v("stifnessFrontRuedaTD", stifnessFrontRuedaTD);
    v("stifnessFrontRuedaTI", stifnessFrontRuedaTI);
  }
};
