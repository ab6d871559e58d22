#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

class GameObject;
class JXControlador;
class JXResultados;
class JXSemaforo;
class JXTiempos;
class ManagerSesionORLU;
class UIText;

// The player's race engineer on the radio, on the player car's root object.
// At fixed moments of a session it shows a short message in the radio box
// for 6 seconds and, for most messages, plays a spoken line through the
// audio middleware ("event:/spotter/" + voice set + line + take).
class JXSpotter : public Component {
 public:
  static constexpr float kDuracionAviso = 6.0f;  // seconds a message stays on screen

  JXControlador* auto_ = nullptr;          // template: the player's car
  JXTiempos* tiempos = nullptr;            // template: the player's lap timing
  GameObject* objRadio = nullptr;          // template: the radio box
  UIText* txtRadio = nullptr;              // template: the message in the radio box
  JXSemaforo* semaforo = nullptr;          // start: start lights, on the object tagged "ManagerPista"
  JXResultados* resultados = nullptr;      // start: classification
  ManagerSesionORLU* managerSesion = nullptr;  // start: session sequencer
  float cooldownEfectos = 2.0f;            // delay of the opening call, seconds
  float timeCooldown = 0.0f;               // runtime: time counted toward the opening call, seconds
  float timeAviso = 50.0f;                 // runtime: seconds since the last message (50: box closed)
  bool avisoNafta = false;                 // runtime: the low-fuel call has been made this session
  bool avisoEnCurso = false;               // runtime: a message is on screen
  bool avisoSemaforo = false;              // runtime: the start call has been made this session
  bool avisoUV = false;                    // runtime: the last-lap call has been made this session
  bool avisoCarreraDone = false;           // runtime: the end-of-race call has been made this session
  int tipoSpotter = 0;                     // start: voice set, preference "OpcionesSonidoSpotter"

  void Start() override;
  void Update() override;  // the spotter step

  // Session start (also called by the track manager at each new session):
  // finds the manager object's components and re-arms every call.
  void RutinaStart();

  void BanderaVerde();
  void AvisoSinNafta();
  void AvisoLargaron();
  void AvisoUltimaVuelta();
  void AvisoGanador();
  void AvisoCarreraOver();
  // A lap beat the track's stored best (time attack).
  void AvisoRecord();

 private:
  void Mostrar(std::string_view texto);
  void Sonar(std::string_view linea);
  bool EnCarrera() const;
  std::string evento_;               // event path scratch, reserved once
  bool largaronEnPantalla_ = false;  // the start call's message is still on the radio
};
