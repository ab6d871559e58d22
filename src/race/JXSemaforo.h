#pragma once

#include "platform/Component.h"

class GameObject;
class JXManagerPista;
class ManagerSesionORLU;

// The start lights of heats and finals, on the manager object (tag
// "ManagerPista"). Keeps its own clock from the start of each session: four
// reds come on at 3, 4, 5 and 6 s, all go out together just after 8 s and the
// start is given with them; after 9.5 s the sequence is over. In practice and
// qualifying the clock runs but the lights stay dark and the start is never
// given. Readers (controllers, AI, HUD, spotter) consult it only in heats and
// finals.
class JXSemaforo : public Component {
 public:
  GameObject* semaforoRojo0 = nullptr;  // scene setting: first red light (on from 3 s)
  GameObject* semaforoRojo1 = nullptr;  // scene setting: second red light (on from 4 s)
  GameObject* semaforoRojo2 = nullptr;  // scene setting: third red light (on from 5 s)
  GameObject* semaforoRojo3 = nullptr;  // scene setting: fourth red light (on from 6 s)
  int estadoSemaforo = 0;               // 0 none lit (before 3 s, and lights-out to 9.5 s), 1-4 that many lit, 5 over
  bool carreraLargada = false;          // the start has been given: the field is released
  float tiempo = 0.0f;                  // seconds (scaled) since the session's lights were (re)started
  int tipoSesion = 0;                   // stored game mode read at start; kept, not used
  JXManagerPista* managerPista = nullptr;          // track manager on the same object
  ManagerSesionORLU* managerSesion = nullptr;      // session sequencer on the same object; decides whether the lights run

  void Start() override;
  void Update() override;

  bool getCarreraLargada() const { return carreraLargada; }
  int getEstadoSemaforo() const { return estadoSemaforo; }

  // Holds the field again: clock to 0 and the start withdrawn. The state and
  // the light objects are left as they are, so a final that follows a heat
  // reports 5 until its first light comes on.
  void ResetSemaforo();

 private:
  // Switches on the first `cuantas` lights; the others are left as they are.
  void Encender(int cuantas);
  void Apagar();
  void Largar();
};
