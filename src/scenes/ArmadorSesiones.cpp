// Puts the session sequencer and the start lights on a race scene's manager
// object, with the four red lights as its children (dark until a heat or a
// final lights them).
#include "platform/GameObject.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"
#include "scenes/EscenaCarrera.h"

namespace {
const bool registrado = [] {
  EscenaCarrera::RegistrarArmador(30, [](EscenaCarrera& escena) {
    if (!escena.manager) return;
    auto* sesiones = escena.manager->AddComponent<ManagerSesionORLU>();
    auto* semaforo = escena.manager->AddComponent<JXSemaforo>();
    GameObject* luces = GameObject::Create("Semaforo", escena.manager->transform);
    GameObject** rojos[4] = {&semaforo->semaforoRojo0, &semaforo->semaforoRojo1, &semaforo->semaforoRojo2,
                             &semaforo->semaforoRojo3};
    for (int i = 0; i < 4; ++i) {
      GameObject* luz = GameObject::Create("SemaforoRojo" + std::to_string(i), luces->transform);
      luz->transform->localPosition = {-1.5f + static_cast<float>(i), 0.0f, 0.0f};
      luz->SetActive(false);
      *rojos[i] = luz;
    }
    sesiones->semaforo = semaforo;
  });
  return true;
}();
}  // namespace
