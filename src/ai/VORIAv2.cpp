/*
 * Steers an AI car along a list of path nodes and sets its throttle and brake from speed markers
 * on those nodes. Markers crossed by the sensor advance currentNode or swap the path between
 * racing line and pit lane; FixedUpdate then looks up the next speed marker from currentNode, and
 * Update turns the result into commands for the manager. The flags EstaEnPitlane, EstaEnBoxes and
 * EntrarABoxes decide which crossings count. NuevoPath leaves currentNode alone, so an index is
 * only meaningful together with the path it was set for.
 */
#include "ai/VORIAv2.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "ai/IASensor.h"
#include "ai/IAVelocidad.h"
#include "ai/VORIAManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "race/JXManagerPista.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"

namespace {
bool MismosBits(const Vector3& u, const Vector3& v) {
  return std::bit_cast<uint32_t>(u.x) == std::bit_cast<uint32_t>(v.x) && std::bit_cast<uint32_t>(u.y) == std::bit_cast<uint32_t>(v.y) &&
         std::bit_cast<uint32_t>(u.z) == std::bit_cast<uint32_t>(v.z);
}
}  // namespace

void VORIAv2::Start() { RutinaStart(); }

// Movimiento works with the marker distance of the last physics step and the dodge brake of the
// previous frame. Direccionar comes after it and, through the manager, refreshes the dodge values
// for the next frame.
void VORIAv2::Update() {
  const float dt = Time::deltaTime();
  Movimiento();
  Direccionar();
  CheckeoBoxes(dt);
  CheckeoSiEstaDetenido(dt);
}

void VORIAv2::FixedUpdate() { CheckWaypointVelocidad(); }

// Each step feeds the next: the session decides engrillado, engrillado picks the path, and Inicio
// derives the pit flags and the limiter from it.
void VORIAv2::RutinaStart() {
  SetearSesion();
  engrillado = EnCarrera();
  IniciarPaths();
  Inicio();
}

void VORIAv2::SetearSesion() {
  // Cleared first so that a scene without the tagged object does not keep pointers from an earlier
  // session.
  semaforo = nullptr;
  managerPista = nullptr;
  managerSesion = nullptr;
  if (GameObject* m = GameObject::FindWithTag("ManagerPista")) {
    semaforo = m->GetComponent<JXSemaforo>();
    managerPista = m->GetComponent<JXManagerPista>();
    managerSesion = m->GetComponent<ManagerSesionORLU>();
  }
  tipoSesion = managerSesion ? managerSesion->sesionActual : TipoSesion::Practica;
}

void VORIAv2::IniciarPaths() {
  pathPista = nullptr;
  pathBoxes = nullptr;
  if (GameObject* pista = GameObject::FindWithTag("Pista")) {
    if (Transform* ia = pista->transform->Find("IA")) {
      pathPista = ia->Find("Fastline");
      pathBoxes = ia->Find("Boxes");
    }
  }
  NuevoPath(engrillado ? pathPista : pathBoxes);
  if (EnCarrera()) currentNode = managerPista ? managerPista->WaypointLargada : 0;
}

void VORIAv2::Inicio() {
  manager = GetComponent<VORIAManager>();
  EntrarABoxes = false;
  vueltasDadas = 0;
  vueltasPermitidas = managerSesion ? managerSesion->vueltasObjetivo : 0;
  EstaEnBoxes = EstaEnPitlane = !engrillado;
  timerBoxes = 0.0f;
  tiempoParaSalirDeBoxes = EnCarrera() ? kNuncaSalir : static_cast<float>(Random::Range(5, 80));
  timerDetenido = 0.0f;
  // Has to follow the manager lookup and the pit flags above, since it reads both.
  DefinirLimitador();
  MultiplicadorMotorRandom();
}

// Fills nodes and velocidades_ as parallel lists, with a null entry where a node has no speed
// marker. Looking the components up once here spares the search in every physics step from doing
// it. A null path leaves both lists empty, and Direccionar then steers straight.
void VORIAv2::NuevoPath(Transform* path) {
  camino = path;
  nodes.clear();
  velocidades_.clear();
  if (path) {
    const int n = path->childCount();
    nodes.reserve(static_cast<size_t>(n));
    velocidades_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      Transform* nodo = path->GetChild(i);
      nodes.push_back(nodo);
      velocidades_.push_back(nodo->gameObject->GetComponent<IAVelocidad>());
    }
  }
  // The other path's marker means nothing here: no marker until the next search finds one.
  proximoWPVelocidad = nullptr;
  nodoWPVelocidad = -1;
  distanciaCheck = kSinMarcador;
}

// MeterAuto teleports the car to this pose, so it has to be set before the first return to the
// box.
void VORIAv2::SetearPosicionBoxes(const Vector3& position, const Quaternion& rotation) {
  posicionBoxes = position;
  rotacionBoxes = rotation;
}

bool VORIAv2::CarreraLargada() const { return semaforo && semaforo->carreraLargada; }
bool VORIAv2::LargadaMovimiento() const { return managerPista && managerPista->largadaMovimiento; }

void VORIAv2::Frenado() {
  if (!manager) return;
  manager->Frenar(1.0f);
  manager->Acelerar(0.0f);
}

void VORIAv2::Movimiento() {
  if (!EnCarrera()) {
    Frenado();
    return;
  }
  // In a rolling start the car already drives before the race is released, but under the 65 and 70
  // speed thresholds of PotenciaYFrenos. Otherwise it holds the brake until the release.
  if (LargadaMovimiento())
    PotenciaYFrenos(!CarreraLargada());
  else if (CarreraLargada())
    PotenciaYFrenos(false);
  else
    Frenado();
}

// Grows linearly with speed and stops growing at 300: with factor 1, a speed of 150 gives 90
// metres and 300 or more gives 180. A higher difficulty lowers the factor, so the car brakes
// later.
float VORIAv2::DistanciaFrenado(float v) const {
  const float factor = manager ? manager->getIAFrenoConDificultad() : 1.0f;
  return (std::min(v, 300.0f) / 300.0f) * 180.0f * factor;
}

// Braking starts only inside the braking distance, and 20 units over the target speed mean full
// brake. At 210 with a target of 200, a marker 100 metres away and factor 1, the distance is 126,
// so brake and throttle are both 0.5. The traffic brake is added before the clamp.
void VORIAv2::PotenciaYFrenos(bool limitado) {
  if (!manager) return;
  const float v = manager->getVelocidad();
  const float vT = velocidadTeorica;
  const float b = (v > vT && distanciaCheck < DistanciaFrenado(v)) ? (v - vT) / 20.0f : 0.0f;
  const float f = std::clamp(b + esquiveFrenajeTemporario, 0.0f, 1.0f);
  float freno = f;
  float acelerador = std::clamp(1.0f - f, 0.0f, 1.0f);
  if (EstaEnBoxes) {
    freno = 1.0f;
    acelerador = 0.0f;
  } else if (limitado && v > 70.0f) {
    freno = 1.0f;
    acelerador = 0.0f;
  } else if (limitado && v > 65.0f) {
    acelerador = 0.0f;
  }
  manager->Frenar(freno);
  manager->Acelerar(acelerador);
}

// Searches forward from the given node, that node included, and does not wrap at the end of the
// path. When nothing is found, velocidadTeorica keeps its last value, so callers have to look at
// the marker or its distance.
void VORIAv2::BuscarVelocidadMasCercana(int desde) {
  const int n = static_cast<int>(nodes.size());
  for (int i = std::max(desde, 0); i < n; ++i) {
    if (const IAVelocidad* marca = velocidades_[static_cast<size_t>(i)]) {
      const float grip = manager ? manager->getIAGripConDificultad() : 1.0f;
      velocidadTeorica = marca->velocidad * grip;
      proximoWPVelocidad = nodes[static_cast<size_t>(i)];
      nodoWPVelocidad = i;
      return;
    }
  }
  // Nothing ahead before the end of the path: no marker (not a stale one).
  proximoWPVelocidad = nullptr;
  nodoWPVelocidad = -1;
}

void VORIAv2::CheckWaypointVelocidad() {
  BuscarVelocidadMasCercana(currentNode);
  if (!proximoWPVelocidad || nodoWPVelocidad < currentNode) {
    distanciaCheck = kSinMarcador;
    return;
  }
  Vector3 d = proximoWPVelocidad->position() - transform()->position();
  // Height is dropped, so the distance is flat and in a straight line, not measured along the
  // path.
  d.y = 0.0f;
  distanciaCheck = d.magnitude();
}

void VORIAv2::Direccionar() {
  if (!manager) return;
  const int n = static_cast<int>(nodes.size());
  float direccion = 0.0f;
  if (n > 0) {
    const int c = std::clamp(currentNode, 0, n - 1);
    const int siguiente = c == n - 1 ? 0 : c + 1;
    // The dodge shifts the aim along each node's own x axis; nodes that face their successor have
    // that axis across the path.
    const Vector3 offset(kEsquiveLateral * esquiveTemporario, 0.0f, 0.0f);
    const Transform* nodo = nodes[static_cast<size_t>(c)];
    // The aim on this node is TransformPoint(offset): its own level here, then
    // the parents'. When that first level lands exactly on the node's local
    // position (no dodge), the aim is the node's world position to the bit,
    // and the walk up the track hierarchy is not done a second time for it.
    const Vector3 enPadre = nodo->localRotation * Vector3::Scale(nodo->localScale, offset) + nodo->localPosition;
    const Transform* padre = nodo->parent();
    const Vector3 a = padre ? padre->TransformPoint(enPadre) : enPadre;
    const Vector3 b = nodes[static_cast<size_t>(siguiente)]->TransformPoint(offset);
    const Transform* self = transform();
    const Vector3 posNodo = MismosBits(enPadre, nodo->localPosition) ? a : nodo->position();
    const float d = Vector3::Distance(self->position(), posNodo);
    // The aim slides from this node to the next as the car closes in: at kDistanciaDeslizar or
    // farther it is this node, at half that distance the midpoint, and on the node the next one.
    const float t = std::clamp(1.0f - std::min(d / kDistanciaDeslizar, 1.0f), 0.0f, 1.0f);
    const Vector3 p = a + (b - a) * t;
    const Vector3 local = self->InverseTransformPoint(p);
    const float largo = local.magnitude();
    // This is the sine of the angle to the aim: 3 to the right and 4 ahead gives 3 / 5 = 0.6. The
    // sign follows the car's x axis.
    if (largo > 0.0f) direccion = local.x / largo;  // an aim on the car itself steers straight
  }
  manager->Direccionar(direccion);
}

void VORIAv2::PasarDeCheck(int IDTemp, bool esFastline) {
  if (esFastline == EstaEnPitlane) return;  // racing-line nodes count on the line, pit nodes on the pit path
  // Only the expected node advances the index, so touching a gate twice or out of order changes
  // nothing.
  if (IDTemp != currentNode) return;
  const int n = static_cast<int>(nodes.size());
  currentNode = currentNode >= n - 1 ? 0 : IDTemp + 1;
}

// Without a pending stop the entry marker counts as an ordinary racing-line node, otherwise
// currentNode would stick there. With one, the path, index and pit flag change together.
void VORIAv2::EntroABoxes(int IDNext, int IDActual) {
  if (EstaEnPitlane) return;
  if (!EntrarABoxes) {
    PasarDeCheck(IDActual, true);
    return;
  }
  NuevoPath(pathBoxes);
  currentNode = IDNext;
  EstaEnPitlane = true;
  EntrarABoxes = false;
}

void VORIAv2::SalioDeBoxes(int IDNext) {
  if (!EstaEnPitlane) return;
  NuevoPath(pathPista);
  currentNode = IDNext;
  EstaEnPitlane = false;
  // From 0, the sensor's next line crossing makes the count 1 without recording a time, so the lap
  // out of the pits is not timed from an old clock.
  if (sensor) sensor->SetVueltas(0);
}

// Sets the index outright, which also brings a car that missed nodes back in step. If 3 laps are
// allowed, the third crossing requests a stop, clears the count and draws a new allowance.
void VORIAv2::TocoLinea(int IDNext) {
  if (EstaEnPitlane) return;
  currentNode = IDNext;
  MultiplicadorMotorRandom();
  ++vueltasDadas;
  if (vueltasDadas >= vueltasPermitidas) {
    EntrarABoxes = true;
    vueltasDadas = 0;
    vueltasPermitidas = Random::Range(2, 9);
  }
}

void VORIAv2::GuardarAuto() {
  if (EstaEnPitlane) MeterAuto();
}

void VORIAv2::PonerLimitador() {
  if (EstaEnPitlane && manager) manager->LimitadorON();
}

void VORIAv2::SacarLimitador() {
  if (manager) manager->LimitadorOFF();
}

// The brake is limited to 0..1 but the dodge is stored as given.
void VORIAv2::SetEsquive(float esquiveX, float esquiveFrenoX) {
  esquiveTemporario = esquiveX;
  esquiveFrenajeTemporario = std::clamp(esquiveFrenoX, 0.0f, 1.0f);
}

void VORIAv2::CheckeoBoxes(float dt) {
  if (EnCarrera()) {
    EstaEnBoxes = false;
    return;
  }
  if (!EstaEnBoxes) return;
  timerBoxes += dt;
  if (timerBoxes > tiempoParaSalirDeBoxes) EstaEnBoxes = false;
}

// The stop has to be uninterrupted: one frame at or above the threshold clears the timer. Waiting
// for the race start or standing in the box does not count.
void VORIAv2::CheckeoSiEstaDetenido(float dt) {
  const float v = manager ? manager->getVelocidad() : 0.0f;
  const bool detenido = v < kVelocidadDetenido && (EnCarrera() ? CarreraLargada() : !EstaEnBoxes);
  if (!detenido) {
    timerDetenido = 0.0f;
    return;
  }
  timerDetenido += dt;
  if (timerDetenido > kTiempoDetenido) MeterAuto();
}

void VORIAv2::MeterAuto() {
  if (manager) manager->PararElAuto();
  Transform* self = transform();
  self->SetPositionAndRotation(posicionBoxes, rotacionBoxes);
  if (auto* rb = GetComponent<Rigidbody>()) {
    // The body gets the same pose as the transform, so physics does not go on from the old place.
    rb->SetPosition(posicionBoxes);
    rb->SetRotation(rotacionBoxes);
  }
  // From -1 the next line crossing only brings the count to 0, so it records no lap time.
  if (sensor) sensor->SetVueltas(-1);
  engrillado = false;
  EstaEnBoxes = true;
  timerBoxes = 0.0f;
  tiempoParaSalirDeBoxes = EnCarrera() ? kNuncaSalir : static_cast<float>(Random::Range(5, 80));
  NuevoPath(pathBoxes);
  currentNode = 0;
  // The car rejoins from its box along the pit path: it is in the pit lane,
  // with the lane's limiter, and its stop count starts again.
  EstaEnPitlane = true;
  timerDetenido = 0.0f;
  // Must come after engrillado and EstaEnPitlane are set, because a car still marked as gridded
  // would get the limiter switched off.
  DefinirLimitador();
}

// A car that is neither gridded nor in the pit lane keeps whatever limiter state it had.
void VORIAv2::DefinirLimitador() {
  if (!manager) return;
  if (engrillado)
    manager->LimitadorOFF();
  else if (EstaEnPitlane)
    manager->LimitadorON();
}

void VORIAv2::MultiplicadorMotorRandom() {
  if (manager) manager->SetearMultiplicadorMotor(Random::Range(0.9f, 1.0f));
}
