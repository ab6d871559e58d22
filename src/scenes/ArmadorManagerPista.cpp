// Puts the track manager and the live classification on a race scene's
// manager object and hands them the track's scene settings.
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "race/JXManagerPista.h"
#include "race/JXResultados.h"
#include "scenes/EscenaCarrera.h"

namespace {
GameObject* Objeto(Transform* t) { return t ? t->gameObject : nullptr; }

const bool registrado = [] {
  EscenaCarrera::RegistrarArmador(20, [](EscenaCarrera& escena) {
    if (!escena.manager || !escena.pista) return;  // the track failed to build; its builder said why
    escena.manager->AddComponent<JXResultados>();
    auto* m = escena.manager->AddComponent<JXManagerPista>();
    m->superficies = escena.superficies;
    m->pista = escena.pista;
    m->posGrillas = Objeto(escena.posGrillas);
    m->posBoxes = Objeto(escena.posBoxes);
    m->posLargadaMovimiento = Objeto(escena.posLargadaMovimiento);
    m->hotlap = Objeto(escena.hotlap);
    m->climaSoleado = escena.climaSoleado;
    m->climaNublado = escena.climaNublado;
    m->cieloSoleado = Material::Create(escena.cieloSoleado, Color(0.45f, 0.65f, 0.95f));
    m->cieloNublado = Material::Create(escena.cieloNublado, Color(0.55f, 0.58f, 0.62f));
    m->WaypointLargada = escena.WaypointLargada;
  });
  return true;
}();
}  // namespace
