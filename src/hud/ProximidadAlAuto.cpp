#include "hud/ProximidadAlAuto.h"

#include <algorithm>
#include <cmath>

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UIImage.h"
#include "race/JXManagerPista.h"
#include "race/ManagerSesionORLU.h"

namespace {
// An AI car this close to a pit box during qualifying is parked in it.
constexpr float kRadioBox = 3.0f;
}  // namespace

void ProximidadAlAuto::Start() {
  autosIA = GameObject::FindGameObjectsWithTag("AutoIA");
  autosDistancia.clear();
  autosDistancia.reserve(kMaxFlechas + 1);
  if (GameObject* manager = GameObject::FindWithTag("ManagerPista")) {
    managerPista = manager->GetComponent<JXManagerPista>();
    managerSesion = manager->GetComponent<ManagerSesionORLU>();
  }
  imagenes_.assign(flechitasHUD.size(), nullptr);
  for (std::size_t i = 0; i < flechitasHUD.size(); ++i)
    if (flechitasHUD[i] && flechitasHUD[i]->transform->childCount() > 0)
      imagenes_[i] = flechitasHUD[i]->transform->GetChild(0)->gameObject->GetComponent<UIImage>();
}

void ProximidadAlAuto::Update() {
  if (!Engine::Get().drawsFrames) return;  // the arrows only feed the picture
  Seleccion();
  Flechas();
}

bool ProximidadAlAuto::EnSuBox(const GameObject* autoIA) const {
  if (!managerSesion || managerSesion->sesionActual != TipoSesion::Clasificacion || !managerPista) return false;
  const Vector3 p = autoIA->transform->position();
  for (const JXManagerPista::Pose& box : managerPista->boxes)
    if (Vector3::Distance(p, box.position) < kRadioBox) return true;
  return false;
}

void ProximidadAlAuto::Seleccion() {
  autosDistancia.clear();
  const Vector3 aqui = transform()->position();
  for (GameObject* ia : autosIA) {
    if (!ia || ia->destroyed() || !ia->activeInHierarchy()) continue;
    // The player is ahead of the AI car when this point lies in front of it.
    if (!(ia->transform->InverseTransformPoint(aqui).z > kDetras)) continue;
    if (EnSuBox(ia)) continue;
    const float d = Vector3::Distance(aqui, ia->transform->position());
    // Insert after every entry at the same or a smaller distance (ties keep
    // the order of autosIA) and keep only the nearest kMaxFlechas.
    auto pos = std::upper_bound(autosDistancia.begin(), autosDistancia.end(), d,
                                [](float x, const AutoYDistancia& e) { return x < e.distancia; });
    if (pos - autosDistancia.begin() >= kMaxFlechas) continue;
    autosDistancia.insert(pos, AutoYDistancia(ia, d));
    if (static_cast<int>(autosDistancia.size()) > kMaxFlechas) autosDistancia.pop_back();
  }
}

void ProximidadAlAuto::Flechas() {
  // Only as many arrows as there are decoys to aim them with (and at most four).
  const int usables = std::min({static_cast<int>(flechitasHUD.size()), static_cast<int>(señuelosFlechitas.size()),
                                kMaxFlechas, static_cast<int>(autosDistancia.size())});
  const Vector3 aqui = transform()->position();
  for (int i = 0; i < static_cast<int>(flechitasHUD.size()); ++i) {
    GameObject* flecha = flechitasHUD[static_cast<std::size_t>(i)];
    if (!flecha) continue;
    flecha->SetActive(false);
    if (i >= usables) continue;
    const AutoYDistancia& e = autosDistancia[static_cast<std::size_t>(i)];
    GameObject* señuelo = señuelosFlechitas[static_cast<std::size_t>(i)];
    if (!señuelo || !e.auto_) continue;
    const Vector3 local = e.auto_->transform->InverseTransformPoint(aqui);
    if (!(std::abs(local.x) < kLateralMax)) continue;
    señuelo->transform->LookAt(e.auto_->transform->position());
    const float y = señuelo->transform->localEulerAngles().y;
    flecha->transform->SetLocalEulerAngles({0.0f, 0.0f, -y});
    const float t = std::clamp((e.distancia - kOpacoHasta) / kDesvanecido, 0.0f, 1.0f);
    if (UIImage* img = i < static_cast<int>(imagenes_.size()) ? imagenes_[static_cast<std::size_t>(i)] : nullptr)
      img->color = Color(1.0f, 0.0f, 0.0f, 1.0f - t);
    flecha->SetActive(true);
  }
}
