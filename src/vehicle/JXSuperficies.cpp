/*
 * Applies the ground under each wheel to the car. Start records the wheels' stiffness and height
 * as baselines and loads the track's surface table. Each Update sends the four wheels through
 * Rueda, which finds the ground's row with Buscar and sets grip, bump height and brake torque. The
 * rows and the dirt count it leaves then decide whether the lap is invalidated and whether the
 * dirt emitter runs.
 */
#include "vehicle/JXSuperficies.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"
#include "platform/WheelHit.h"
#include "race/JXManagerPista.h"
#include "race/JXTiempos.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXParticula.h"

JXSuperficie JXSuperficies::Novor() { return JXSuperficie("NOVOR", 1.0f, 0.0f, 0.0f, false, Color(0, 0, 0, 1)); }

const JXSuperficie* JXSuperficies::FilaDe(const std::vector<JXSuperficie>& tabla, std::string_view material,
                                          const JXSuperficie* respaldo) {
  // The engine names a run-time copy of a material by its asset name + " (Instance)".
  constexpr std::string_view kSufijo = " (Instance)";
  // Comparing lengths first rules out longer names: a row "Pasto" matches "Pasto (Instance)", but
  // not "Pasto" or "Pasto2 (Instance)". The first matching row wins.
  for (const JXSuperficie& s : tabla)
    if (material.size() == s.nombre.size() + kSufijo.size() && material.substr(0, s.nombre.size()) == s.nombre &&
        material.substr(s.nombre.size()) == kSufijo)
      return &s;
  return respaldo;
}

JXSuperficie JXSuperficies::getSuperficieXNombre(const std::vector<JXSuperficie>& tabla, std::string_view material) {
  const JXSuperficie* fila = FilaDe(tabla, material, nullptr);
  return fila ? *fila : Novor();
}

const JXSuperficie* JXSuperficies::Buscar(const void* material, std::string_view nombre, Cache& cache) {
  // The name search runs only when the slot is empty or the material differs. The cached row
  // points into superficies or at novor_, so the cache must be cleared when the table changes, as
  // Start does.
  if (cache.material != material || !cache.fila) cache = {material, FilaDe(superficies, nombre, &novor_)};
  return cache.fila;
}

void JXSuperficies::Start() {
  novor_ = Novor();
  if (!auto_) auto_ = GetComponent<JXControlador>();
  if (!tiempos)
    if (Transform* s = transform()->Find("Sensor")) tiempos = s->gameObject->GetComponent<JXTiempos>();
  if (GameObject* m = GameObject::FindWithTag("ManagerPista")) manager = m->GetComponent<JXManagerPista>();
  if (auto_) {
    ruedaDD = auto_->getRuedaDD();
    ruedaDI = auto_->getRuedaDI();
    ruedaTD = auto_->getRuedaTD();
    ruedaTI = auto_->getRuedaTI();
  }
  if (ruedaDD) gRuedaDD = ruedaDD->sidewaysFriction.stiffness;
  if (ruedaDI) gRuedaDI = ruedaDI->sidewaysFriction.stiffness;
  if (ruedaTD) gRuedaTD = ruedaTD->sidewaysFriction.stiffness;
  if (ruedaTI) gRuedaTI = ruedaTI->sidewaysFriction.stiffness;
  if (ruedaDD) pRuedaDD = ruedaDD->transform()->localPosition.y;
  if (ruedaDI) pRuedaDI = ruedaDI->transform()->localPosition.y;
  if (ruedaTD) pRuedaTD = ruedaTD->transform()->localPosition.y;
  if (ruedaTI) pRuedaTI = ruedaTI->transform()->localPosition.y;
  if (manager) superficies = manager->getSuperficies();
  for (Cache& c : cache_) c = {};
}

bool JXSuperficies::Rueda(WheelCollider* rueda, float g, float p, float freno, const JXSuperficie*& fila) {
  fila = nullptr;
  if (!rueda) return false;
  WheelHit hit;
  // A wheel off the ground keeps its last settings, and fila stays null.
  if (!rueda->GetGroundHit(hit) || !hit.collider) return false;
  const PhysicMaterial& mat = hit.collider->material();
  const size_t i = rueda == ruedaDD ? 0 : rueda == ruedaDI ? 1 : rueda == ruedaTD ? 2 : 3;
  fila = Buscar(&mat, mat.name, cache_[i]);

  // Grip: only the sideways stiffness follows the surface.
  WheelFrictionCurve c = rueda->sidewaysFriction;
  // Scaled from the recorded baseline, not from the current value, so it does not compound:
  // baseline 2 with grip 0.5 gives 1 every frame.
  c.stiffness = fila->grip * g;
  rueda->sidewaysFriction = c;

  // Bumps: a random lift of the mount that grows with speed up to 60.
  const float r = Random::Range(0.0f, fila->saltos * kAlturaSaltos);
  const float s = std::clamp(auto_ ? auto_->getVelocidad() : 0.0f, 0.0f, kVelocidadSaltos) / kVelocidadSaltos;
  Transform* t = rueda->transform();
  // The lift is added to the recorded height p, so it cannot accumulate. At half of
  // kVelocidadSaltos the random lift is halved.
  t->localPosition = Vector3(t->localPosition.x, p + s * r, t->localPosition.z);

  rueda->brakeTorque = freno;

  if (fila->particulas) {
    // With several wheels on dirt, the last one processed sets the colour.
    colorTierra = fila->colorParticulas;
    ++particulasEnTierra;
  }
  return true;
}

void JXSuperficies::Update() {
  particulasEnTierra = 0;
  const float f[4] = {auto_ ? auto_->getFrenoDD() : 0.0f, auto_ ? auto_->getFrenoDI() : 0.0f,
                      auto_ ? auto_->getFrenoTD() : 0.0f, auto_ ? auto_->getFrenoTI() : 0.0f};
  const JXSuperficie* filas[4];
  bool todas = true;
  // The &= still calls Rueda after an earlier wheel returned false, where && would skip it. todas
  // also guards the rows below, as a wheel without ground leaves a null one.
  todas &= Rueda(ruedaDD, gRuedaDD, pRuedaDD, f[0], filas[0]);
  todas &= Rueda(ruedaDI, gRuedaDI, pRuedaDI, f[1], filas[1]);
  todas &= Rueda(ruedaTD, gRuedaTD, pRuedaTD, f[2], filas[2]);
  todas &= Rueda(ruedaTI, gRuedaTI, pRuedaTI, f[3], filas[3]);

  // Off track only with all four wheels down and none on track.
  if (todas && filas[0]->esInvalida() && filas[1]->esInvalida() && filas[2]->esInvalida() && filas[3]->esInvalida()) {
    if (tiempos) tiempos->VueltaInvalida();
  }

  if (tierra) {
    if (particulasEnTierra <= 0) {
      tierra->Pausarla();
    } else {
      tierra->DarlePlay();
      const Color actual = tierra->obtenerColor();
      if (actual.r != colorTierra.r || actual.g != colorTierra.g || actual.b != colorTierra.b ||
          actual.a != colorTierra.a)
        tierra->PonerColor(colorTierra);
    }
  }
}
