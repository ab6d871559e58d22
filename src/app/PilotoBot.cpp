#include "app/PilotoBot.h"

#include <algorithm>
#include <cmath>

#include "ai/IAVelocidad.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"
#include "race/TipoSesion.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"

namespace {
float Horizontal(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void PilotoBot::Llenar(Transform* contenedor, Camino& c) {
  c = Camino{};
  if (!contenedor) return;
  const int n = contenedor->childCount();
  c.nodos.reserve(static_cast<size_t>(n));
  c.marcas.reserve(static_cast<size_t>(n));
  c.acumulado.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    Transform* t = contenedor->GetChild(i);
    if (!c.nodos.empty()) c.largo += Horizontal(c.nodos.back()->position(), t->position());
    c.acumulado.push_back(c.largo);
    c.nodos.push_back(t);
    c.marcas.push_back(t->gameObject->GetComponent<IAVelocidad>());
  }
  if (n > 1) c.largo += Horizontal(c.nodos.back()->position(), c.nodos.front()->position());
  // The speed each node allows: its marker's, and what the bend through it
  // holds (radius through the nodes two either side, at kAgarre g).
  c.limite.assign(static_cast<size_t>(n), 1e9f);
  for (int i = 0; i < n && n >= 5; ++i) {
    const Vector3 a = c.nodos[static_cast<size_t>((i + n - 2) % n)]->position();
    const Vector3 b = c.nodos[static_cast<size_t>(i)]->position();
    const Vector3 d = c.nodos[static_cast<size_t>((i + 2) % n)]->position();
    const float ab = Horizontal(a, b), bd = Horizontal(b, d), ad = Horizontal(a, d);
    const float area2 = std::fabs((b.x - a.x) * (d.z - a.z) - (b.z - a.z) * (d.x - a.x));
    if (area2 > 1e-3f && ab < 60.0f && bd < 60.0f) {
      const float radio = ab * bd * ad / (2.0f * area2);
      const float vms = std::sqrt(kAgarre * 9.81f * radio);
      c.limite[static_cast<size_t>(i)] = vms * JXControlador::kFactorVelocidad;
    }
    if (const IAVelocidad* m = c.marcas[static_cast<size_t>(i)])
      c.limite[static_cast<size_t>(i)] = std::min(c.limite[static_cast<size_t>(i)], m->velocidad);
  }
}

void PilotoBot::Start() {
  if (!controles) controles = GetComponent<JXControles>();
  if (!controlador) controlador = GetComponent<JXControlador>();
  // The bot presses the on-screen buttons: the keyboard would let go of
  // them at every physics step.
  if (controles) controles->Teclado = false;
  if (GameObject* m = GameObject::FindWithTag("ManagerPista")) {
    if (!semaforo) semaforo = m->GetComponent<JXSemaforo>();
    if (!managerSesion) managerSesion = m->GetComponent<ManagerSesionORLU>();
  }
  Transform* ia = nullptr;
  if (GameObject* pista = GameObject::FindWithTag("Pista")) ia = pista->transform->Find("IA");
  Llenar(ia ? ia->Find("Fastline") : nullptr, pista_);
  Llenar(ia ? ia->Find("Boxes") : nullptr, boxes_);
  // The pit path closes on itself with one long segment (exit back to entry):
  // its first end is where the lane joins the track.
  nodoSalida_ = -1;
  float mayor = 0.0f;
  const int nb = static_cast<int>(boxes_.nodos.size());
  for (int i = 0; i < nb; ++i) {
    const float d = Horizontal(boxes_.nodos[static_cast<size_t>(i)]->position(),
                               boxes_.nodos[static_cast<size_t>((i + 1) % nb)]->position());
    if (d > mayor) {
      mayor = d;
      nodoSalida_ = i;
    }
  }
  Reubicar();
}

int PilotoBot::MasCercanoAdelante(const Camino& c, int desde, int cuantos) const {
  const int n = static_cast<int>(c.nodos.size());
  if (n == 0) return 0;
  const Transform* yo = transform();
  int mejor = -1;
  float mejorD = 1e30f;
  for (int k = 0; k < std::min(cuantos, n); ++k) {
    const int i = ((desde + k) % n + n) % n;
    const Vector3 local = yo->InverseTransformPoint(c.nodos[static_cast<size_t>(i)]->position());
    if (local.z < 2.0f) continue;  // behind or beside: not the way on
    const float d = Horizontal(yo->position(), c.nodos[static_cast<size_t>(i)]->position());
    if (d < mejorD) {
      mejorD = d;
      mejor = i;
    }
  }
  return mejor < 0 ? ((desde % n) + n) % n : mejor;
}

void PilotoBot::Reubicar() {
  const Vector3 p = transform()->position();
  auto distancia = [&](const Camino& c) {
    float d = 1e30f;
    for (const Transform* t : c.nodos) d = std::min(d, Horizontal(p, t->position()));
    return d;
  };
  // Closer to the pit lane than to the racing line: drive out of the pits first.
  enBoxes = !boxes_.nodos.empty() && distancia(boxes_) + 4.0f < distancia(pista_);
  const Camino& c = enBoxes ? boxes_ : pista_;
  nodo = MasCercanoAdelante(c, 0, static_cast<int>(c.nodos.size()));
  atascado_ = reversa_ = 0.0f;
}

float PilotoBot::VelocidadObjetivo(float v) const {
  if (enBoxes) {
    const float limite = controlador ? controlador->Limitador : 0.0f;
    return limite > 0.0f ? limite - 3.0f : kVelocidadBoxes;
  }
  // The speed markers ahead within braking reach: the car slows for a mark
  // once the distance left is what braking from this speed down to the mark
  // takes (at kDeceleracion, with a margin).
  const int n = static_cast<int>(pista_.nodos.size());
  const float ms = v / JXControlador::kFactorVelocidad;
  const float alcance = ms * ms / (2.0f * kDeceleracion) + kMargenFrenado;
  const float aqui = Horizontal(transform()->position(), pista_.nodos[static_cast<size_t>(nodo)]->position());
  float objetivo = 1e9f;
  for (int k = 0; k < n; ++k) {
    const int i = (nodo + k) % n;
    float d = pista_.acumulado[static_cast<size_t>(i)] - pista_.acumulado[static_cast<size_t>(nodo)];
    if (d < 0.0f) d += pista_.largo;
    d += aqui;
    if (d > alcance) break;
    const float limite = pista_.limite[static_cast<size_t>(i)];
    if (limite > 1e8f) continue;
    const float mm = limite / JXControlador::kFactorVelocidad;
    if (ms > mm && d <= (ms * ms - mm * mm) / (2.0f * kDeceleracion) + kMargenFrenado)
      objetivo = std::min(objetivo, limite);
    else if (ms <= mm)
      objetivo = std::min(objetivo, limite + 5.0f);  // at the mark: hold about its speed
  }
  return objetivo;
}

void PilotoBot::Direccion(float objetivo) {
  const float actual = controlador ? controlador->getDireccion() : 0.0f;
  int quiero = 0;
  if (objetivo > actual + 0.02f)
    quiero = 1;
  else if (objetivo < actual - 0.02f)
    quiero = -1;
  if (quiero == direccion_) return;
  if (direccion_ < 0) controles->UntouchIzquierda();
  if (direccion_ > 0) controles->UntouchDerecha();
  if (quiero < 0) controles->TouchIzquierda();
  if (quiero > 0) controles->TouchDerecha();
  direccion_ = quiero;
}

void PilotoBot::Pedales(bool acelerar, bool frenar) {
  if (acelerar != acelerando_) {
    if (acelerar)
      controles->TouchAcelerador();
    else
      controles->UntouchAcelerador();
    acelerando_ = acelerar;
  }
  if (frenar != frenando_) {
    if (frenar)
      controles->TouchFreno();
    else
      controles->UntouchFreno();
    frenando_ = frenar;
  }
}

void PilotoBot::FixedUpdate() {
  if (!controles || !controlador || pista_.nodos.empty()) return;
  Camino& c = enBoxes ? boxes_ : pista_;
  const int n = static_cast<int>(c.nodos.size());
  const Transform* yo = transform();
  const Vector3 p = yo->position();

  // Move the aim on past reached nodes (and nodes just passed beside the
  // car); count laps at the racing line's first node.
  for (int guard = 0; guard < n; ++guard) {
    const Transform* t = c.nodos[static_cast<size_t>(nodo)];
    const float d = Horizontal(p, t->position());
    const bool pasado = d < 30.0f && yo->InverseTransformPoint(t->position()).z < 0.0f;
    if (d > kRadioNodo && !pasado) break;
    if (enBoxes && nodo == nodoSalida_) {
      // End of the pit lane: join the racing line ahead.
      enBoxes = false;
      nodo = MasCercanoAdelante(pista_, 0, static_cast<int>(pista_.nodos.size()));
      return;
    }
    nodo = (nodo + 1) % n;
  }
  // Twice a second, a car far from its aim (spun, pushed wide) takes the
  // nearest node of the path again.
  if (Time::frameCount() % 30 == 0 && Horizontal(p, c.nodos[static_cast<size_t>(nodo)]->position()) > 45.0f) {
    int cerca = nodo;
    float mejor = 1e30f;
    for (int i = 0; i < n; ++i) {
      const float d = Horizontal(p, c.nodos[static_cast<size_t>(i)]->position());
      if (d < mejor) {
        mejor = d;
        cerca = i;
      }
    }
    nodo = (cerca + 1) % n;
  }

  const float vms = controlador->getRigid() ? controlador->getRigid()->velocity().magnitude() : 0.0f;
  const float mira = kMiraBase + kMiraPorVelocidad * vms;
  int apunta = nodo;
  for (int k = 0; k < 6; ++k) {
    if (Horizontal(p, c.nodos[static_cast<size_t>(apunta)]->position()) >= mira) break;
    if (enBoxes && apunta == nodoSalida_) break;
    apunta = (apunta + 1) % n;
  }
  const Vector3 local = yo->InverseTransformPoint(c.nodos[static_cast<size_t>(apunta)]->position());
  const float angulo = std::atan2(local.x, std::max(local.z, 0.1f)) * 57.29578f;
  float giro = std::clamp(angulo / JXControlador::kGiroMaximo, -1.0f, 1.0f);

  const float v = controlador->getVelocidad();
  const TipoSesion sesion = managerSesion ? managerSesion->sesionActual : TipoSesion::Practica;
  const bool grilla = sesion == TipoSesion::Serie || sesion == TipoSesion::Final;
  const bool largado = !grilla || (semaforo && semaforo->carreraLargada);
  const float dt = Time::fixedDeltaTime();

  if (!largado) {
    // Held on the grid like a player: brake on, throttle off (a rolling start
    // drives itself up to its pace; only the steering is the driver's).
    Direccion(giro);
    Pedales(false, controlador->getVelocidad() < 1.0f);
    atascado_ = 0.0f;
    return;
  }

  if (reversa_ > 0.0f) {
    reversa_ -= dt;
    Direccion(-giro);
    Pedales(true, false);
    if (reversa_ <= 0.0f) {
      Pedales(false, true);
      if (controlador->getReversa()) controles->TouchReversa();
    }
    return;
  }
  if (controlador->getReversa()) {
    // Stop, then take reverse out before going on.
    Pedales(false, true);
    if (v < JXControlador::kVelocidadReversa) controles->TouchReversa();
    return;
  }

  // A sharp aim asks for a slow car: the throttle is all or nothing, and
  // full throttle at full lock spins the car.
  const float objetivo = std::min(VelocidadObjetivo(v), std::max(kVelocidadCurvaMinima, 140.0f - 3.0f * std::fabs(angulo)));
  const bool frenar = v > objetivo + 2.0f;
  const bool acelerar = !frenar && v < objetivo;
  Direccion(giro);
  Pedales(acelerar, frenar);

  atascado_ = acelerar && v < 3.0f ? atascado_ + dt : 0.0f;
  if (atascado_ > kSegundosAtascado && v < JXControlador::kVelocidadReversa) {
    atascado_ = 0.0f;
    reversa_ = kSegundosReversa;
    Pedales(false, false);
    controles->TouchReversa();
  }
}
