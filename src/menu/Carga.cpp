#include "menu/Carga.h"

#include "data/Claves.h"
#include "menu/CargaNiveles.h"
#include "platform/AsyncOperation.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

const char* Carga::TextoSesion(int sesion) {
  switch (sesion) {
    case 0: return "Practica";
    case 1: return "Carrera";
    case 2: return "Contrarreloj";
    default: return "Campeonato";
  }
}

void Carga::Start() {
  if (txtCircuito) txtCircuito->SetText(CargaNiveles::nombreCircuito);
  if (txtSesion) txtSesion->SetText(TextoSesion(Claves::Sesion.Leer()));
  // An unknown scene is logged by the scene manager; the loading screen stays.
  carga_ = SceneManager::LoadSceneAsync(CargaNiveles::escena);
}

void Carga::FixedUpdate() { cargasion = cargasion < 1.0f ? cargasion + 0.02f : 0.0f; }

void Carga::Update() {
  if (imgCargando) imgCargando->SetFillAmount(cargasion);
  // Polled once a frame; the loaded scene replaces this one when it is done.
  if (carga_ && carga_->isDone) carga_.reset();
}
