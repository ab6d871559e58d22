// The loading scene "CargandoEscenas": a fill bar, the track name and the
// event type, and the component that loads the race scene in the background.
#include "menu/Carga.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"

namespace {
void Construir() {
  GameObject* pantalla = GameObject::Create("Carga");
  Carga* carga = pantalla->AddComponent<Carga>();
  UIImage* barra = GameObject::Create("Cargando", pantalla->transform)->AddComponent<UIImage>();
  barra->type = UIImage::Type::Filled;
  barra->fillAmount = 0.0f;
  carga->imgCargando = barra;
  carga->txtCircuito = GameObject::Create("Circuito", pantalla->transform)->AddComponent<UIText>();
  carga->txtSesion = GameObject::Create("Sesion", pantalla->transform)->AddComponent<UIText>();
}

const bool registrado = [] {
  if (!SceneManager::Exists("CargandoEscenas")) SceneManager::Register("CargandoEscenas", Construir);
  return true;
}();
}  // namespace
