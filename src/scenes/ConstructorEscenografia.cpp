#include "scenes/ConstructorEscenografia.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/MeshCollider.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/PhysicMaterial.h"
#include "platform/Transform.h"
#include "scenes/ModeloAuto.h"
#include "scenes/PistaDescripcion.h"

namespace {

constexpr float kGrados = 57.29577951308232f;

struct Aspecto {
  float grosor;  // metres, from the barrier line away from the track
  float alto;    // metres
  const char* material;
  Color color;
};

// How each kind of barrier looks (its solid is the same for all).
const Aspecto& AspectoDe(const std::string& tipo) {
  static const Aspecto neumaticos{1.2f, 1.0f, "Neumaticos", Color(0.08f, 0.08f, 0.08f)};
  static const Aspecto guardarrail{0.3f, 0.8f, "Guardarrail", Color(0.75f, 0.77f, 0.8f)};
  static const Aspecto muro{0.8f, 1.1f, "Muro", Color(0.85f, 0.85f, 0.82f)};
  if (tipo == "Neumaticos") return neumaticos;
  if (tipo == "Muro") return muro;
  return guardarrail;
}

std::shared_ptr<Material> Mat(const char* nombre, Color color) { return ModeloAuto::MaterialCompartido(nombre, color); }

// A face whose winding is turned so that its normal points away from `centro`.
void Cara(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& centro) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (Vector3::Dot(n, (a + b + c + d) * 0.25f - centro) < 0) std::swap(b, d);
  m.AddQuad(a, b, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1});
}

void Triangulo(Mesh& m, Vector3 a, Vector3 b, Vector3 c, const Vector3& centro) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - centro) < 0) std::swap(b, c);
  m.AddTriangle(a, b, c, {0, 0}, {1, 0}, {0.5f, 1});
}

// A box standing on y = base, turned so that its local x is `der` and its local z `ade` (both horizontal).
void Caja(Mesh& m, const Vector3& piso, const Vector3& der, const Vector3& ade, float ancho, float alto, float largo) {
  const Vector3 x = der * (ancho / 2), z = ade * (largo / 2), y = Vector3::up() * alto;
  const Vector3 c = piso + y * 0.5f;
  const Vector3 p0 = piso - x - z, p1 = piso + x - z, p2 = piso + x + z, p3 = piso - x + z;
  Cara(m, p0 + y, p1 + y, p2 + y, p3 + y, c);
  Cara(m, p0, p1, p1 + y, p0 + y, c);
  Cara(m, p1, p2, p2 + y, p1 + y, c);
  Cara(m, p2, p3, p3 + y, p2 + y, c);
  Cara(m, p3, p0, p0 + y, p3 + y, c);
}

GameObject* ConMalla(const std::string& nombre, Transform* padre, std::shared_ptr<Mesh> malla,
                     std::shared_ptr<Material> material) {
  GameObject* o = GameObject::Create(nombre, padre);
  if (malla->triangleCount() > 0) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(malla);
    r->sharedMaterials = {std::move(material)};
  }
  return o;
}

// Unit vectors of a heading (degrees about y): forward along it and right of it.
void Ejes(float rumbo, Vector3& ade, Vector3& der) {
  const float r = rumbo / kGrados;
  ade = {std::sin(r), 0.0f, std::cos(r)};
  der = {std::cos(r), 0.0f, -std::sin(r)};
}

// One straight stretch of a barrier: its ends, direction, and the unit vector away from the track.
struct Tramo {
  Vector3 a, b, u, fuera;
  float largo;
};

template <class F>
void PorTramo(const PistaDescripcion& d, const BarreraDescripcion& b, F&& f) {
  const size_t n = b.puntos.size();
  const size_t tramos = b.cerrada ? n : n - 1;
  for (size_t i = 0; i < tramos; ++i) {
    const PuntoBarrera& p = b.puntos[i];
    const PuntoBarrera& q = b.puntos[(i + 1) % n];
    Tramo t;
    t.a = {p.x, 0.0f, p.z};
    t.b = {q.x, 0.0f, q.z};
    t.largo = Vector3::Distance(t.a, t.b);
    if (t.largo < 0.01f) continue;
    t.u = (t.b - t.a) / t.largo;
    const Vector3 izq{-t.u.z, 0.0f, t.u.x};
    // The pit wall has track on both sides: its solid reaches towards the pit lane.
    t.fuera = izq * static_cast<float>(b.ladoPista != 0 ? -b.ladoPista : d.ladoBoxes);
    f(i, p, t);
  }
}

}  // namespace

void ConstructorEscenografia::ArmarBarreras(const PistaDescripcion& d, Transform* padre) {
  Transform* raiz = GameObject::Create("Barreras", padre)->transform;
  const PhysicMaterial material("Barrera", kFriccionBarrera, kFriccionBarrera, kReboteBarrera);
  for (const BarreraDescripcion& b : d.barreras) {
    const size_t n = b.puntos.size();
    if (n < 2) continue;
    const bool muro = b.ladoPista == 0;
    // A wall with track on both sides is centred on its line; a barrier starts at it.
    const float desde = muro ? -AspectoDe("Muro").grosor / 2 : 0.0f;
    const float fondo = muro ? kFondoMuro : kFondoBarrera;
    // At each point: the unit vector away from the track, mitred between its two stretches.
    std::vector<Vector3> fuera(n, Vector3::zero());
    PorTramo(d, b, [&](size_t i, const PuntoBarrera&, const Tramo& t) {
      fuera[i] = fuera[i] + t.fuera;
      fuera[(i + 1) % n] = fuera[(i + 1) % n] + t.fuera;
    });
    std::vector<Vector3> esquinas;  // four corners of the solid's cross-section at every point
    esquinas.reserve(4 * n);
    const float abajo = -0.1f, arriba = kAltoBarrera - 0.1f;
    for (size_t i = 0; i < n; ++i) {
      const Vector3 f = fuera[i].sqrMagnitude() > 1e-8f ? fuera[i].normalized() : Vector3::zero();
      const Vector3 cara{b.puntos[i].x, 0.0f, b.puntos[i].z};
      const Vector3 p = cara + f * desde, q = cara + f * (desde + fondo);
      for (const Vector3& v : {p + Vector3::up() * abajo, p + Vector3::up() * arriba, q + Vector3::up() * arriba,
                               q + Vector3::up() * abajo})
        esquinas.push_back(v);
    }
    // The solid in parts of kTramosPorParte stretches, each its own collider (a car meets only the
    // parts near it); each stretch has its face towards the track, its top, back and bottom, and an
    // open line has its ends capped. Parts share their end sections, so the solid has no gap.
    GameObject* linea = GameObject::Create(b.nombre, raiz);
    linea->layer = kCapaSuelo;
    const size_t tramos = b.cerrada ? n : n - 1;
    for (size_t desdeTramo = 0, parte = 0; desdeTramo < tramos; desdeTramo += kTramosPorParte, ++parte) {
      const size_t hasta = std::min(tramos, desdeTramo + kTramosPorParte);
      std::vector<Vector3> vertices;
      std::vector<uint32_t> indices;
      vertices.reserve(4 * (hasta - desdeTramo + 1));
      for (size_t i = desdeTramo; i <= hasta; ++i)
        for (int k = 0; k < 4; ++k) vertices.push_back(esquinas[4 * (i % n) + k]);
      auto cuadro = [&](uint32_t a, uint32_t c, uint32_t e, uint32_t g) { indices.insert(indices.end(), {a, c, e, a, e, g}); };
      for (size_t i = 0; i < hasta - desdeTramo; ++i) {
        const uint32_t a = static_cast<uint32_t>(4 * i), c = a + 4;
        for (uint32_t k = 0; k < 4; ++k) cuadro(a + k, c + k, c + (k + 1) % 4, a + (k + 1) % 4);
      }
      if (!b.cerrada && desdeTramo == 0) cuadro(0, 1, 2, 3);
      if (!b.cerrada && hasta == tramos) {
        const uint32_t u = static_cast<uint32_t>(4 * (hasta - desdeTramo));
        cuadro(u, u + 3, u + 2, u + 1);
      }
      char nombre[32];
      std::snprintf(nombre, sizeof nombre, "Parte%02zu", parte);
      GameObject* o = GameObject::Create(nombre, linea->transform);
      o->layer = kCapaSuelo;
      auto* solido = o->AddComponent<MeshCollider>();
      solido->SetMesh(std::move(vertices), std::move(indices));
      solido->SetMaterial(material);
    }
  }
}

void ConstructorEscenografia::ArmarEscenografia(const PistaDescripcion& d, Transform* padre) {
  Transform* raiz = GameObject::Create("Escenografia", padre)->transform;
  const float medio = d.anchoPista / 2;

  // Kerbs in red and white stripes, half a cross-section long each.
  auto rojo = Mesh::Create("PianoRojo"), blanco = Mesh::Create("PianoBlanco");
  const size_t n = d.muestras.size();
  int franja = 0;
  for (size_t i = 0; i < n; ++i) {
    const MuestraPista& a = d.muestras[i];
    const MuestraPista& b = d.muestras[(i + 1) % n];
    for (float lado : {1.0f, -1.0f}) {
      if (!(lado > 0 ? a.pianoIzq : a.pianoDer)) continue;
      auto p = [&](const MuestraPista& m, float lateral, float f, const MuestraPista& o) {
        const float x = m.x + (o.x - m.x) * f, z = m.z + (o.z - m.z) * f;
        const float nx = m.nx + (o.nx - m.nx) * f, nz = m.nz + (o.nz - m.nz) * f;
        return Vector3{x + nx * lateral, 0.0f, z + nz * lateral};
      };
      const float l0 = lado * medio, l1 = lado * (medio + 1.5f);
      for (int h = 0; h < 2; ++h) {
        const float f0 = 0.5f * h, f1 = 0.5f * (h + 1);
        Mesh& m = (franja++ % 2 == 0) ? *rojo : *blanco;
        const Vector3 c = p(a, (l0 + l1) / 2, (f0 + f1) / 2, b) - Vector3::up();
        Cara(m, p(a, l0, f0, b), p(a, l0, f1, b), p(a, l1, f1, b), p(a, l1, f0, b), c);
      }
    }
  }
  Transform* pianos = GameObject::Create("Pianos", raiz)->transform;
  ConMalla("PianoRojo", pianos, rojo, Mat("PianoRojo", Color(0.8f, 0.1f, 0.1f)));
  ConMalla("PianoBlanco", pianos, blanco, Mat("PianoBlanco", Color(0.95f, 0.95f, 0.95f)));

  // The finish line across the asphalt at the first cross-section.
  if (n > 1) {
    const MuestraPista& m = d.muestras[0];
    auto meta = Mesh::Create("LineaMeta");
    const Vector3 c{m.x, -1.0f, m.z}, ade{m.nz, 0.0f, -m.nx};
    const Vector3 izq{m.nx, 0.0f, m.nz};
    const Vector3 o{m.x, 0.01f, m.z};
    Cara(*meta, o - izq * medio - ade * 0.6f, o - izq * medio + ade * 0.6f, o + izq * medio + ade * 0.6f,
         o + izq * medio - ade * 0.6f, c);
    ConMalla("LineaMeta", raiz, meta, Mat("LineaMeta", Color::white()));
  }

  // The barriers' visible faces, one mesh per kind.
  std::map<std::string, std::shared_ptr<Mesh>> caras;
  for (const BarreraDescripcion& b : d.barreras) {
    const bool muro = b.ladoPista == 0;
    PorTramo(d, b, [&](size_t, const PuntoBarrera& p, const Tramo& t) {
      const Aspecto& a = AspectoDe(muro ? "Muro" : p.tipo);
      auto& m = caras[a.material];
      if (!m) m = Mesh::Create(a.material);
      const float desde = muro ? -a.grosor / 2 : 0.0f;
      const Vector3 piso = (t.a + t.b) * 0.5f + t.fuera * (desde + a.grosor / 2);
      Caja(*m, piso, t.fuera, t.u, a.grosor, a.alto, t.largo + 0.05f);
    });
  }
  Transform* barreras = GameObject::Create("Barreras", raiz)->transform;
  for (auto& [nombre, malla] : caras)
    ConMalla(nombre, barreras, malla, Mat(AspectoDe(nombre).material, AspectoDe(nombre).color));

  // Buildings, grandstands, the gantry, trees.
  auto edificio = Mesh::Create("Edificio"), garajes = Mesh::Create("Garaje"), tribunas = Mesh::Create("Tribuna");
  auto troncos = Mesh::Create("Tronco"), follaje = Mesh::Create("Follaje"), arbustos = Mesh::Create("Arbusto");
  for (const ObjetoEscenografia& o : d.escenografia) {
    Vector3 ade, der;
    Ejes(o.rumbo, ade, der);
    const Vector3 piso{o.x, 0.0f, o.z};
    const float frente = o.frente >= 0 ? 1.0f : -1.0f;
    if (o.tipo == "EdificioBoxes") {
      Caja(*edificio, piso, der, ade, o.ancho, o.alto, o.largo);
      // The garage doors on the face towards the pit lane.
      const Vector3 f = piso + der * (frente * (o.ancho / 2 + 0.02f));
      const Vector3 z = ade * (o.largo / 2), y = Vector3::up() * (0.55f * o.alto);
      Cara(*garajes, f - z, f + z, f + z + y, f - z + y, piso);
    } else if (o.tipo == "Tribuna") {
      // Four steps, the lowest towards the track.
      for (int k = 0; k < 4; ++k) {
        const float x = frente * (o.ancho / 2 - (k + 0.5f) * o.ancho / 4);
        Caja(*tribunas, piso + der * x, der, ade, o.ancho / 4, o.alto * (k + 1) / 4, o.largo);
      }
    } else if (o.tipo == "Portico") {
      GameObject* portico = GameObject::Create("Portico", raiz);
      auto estructura = Mesh::Create("Portico"), lamparas = Mesh::Create("LuzApagada");
      for (float lado : {-1.0f, 1.0f}) Caja(*estructura, piso + der * (lado * o.ancho / 2), der, ade, 0.6f, o.alto, 0.6f);
      Caja(*estructura, piso + Vector3::up() * (o.alto - 1.2f), der, ade, o.ancho, 1.2f, 0.8f);
      Vector3 lade, lder;
      Ejes(d.luces.rumbo, lade, lder);
      const Vector3 centro{d.luces.x, d.luces.y - 0.4f, d.luces.z};
      for (int i = 0; i < 4; ++i)
        Caja(*lamparas, centro + lder * (-1.5f + static_cast<float>(i)) + lade * 0.45f, lder, lade, 0.8f, 0.8f, 0.3f);
      ConMalla("Estructura", portico->transform, estructura, Mat("Portico", Color(0.3f, 0.3f, 0.32f)));
      ConMalla("Lamparas", portico->transform, lamparas, Mat("LuzApagada", Color(0.1f, 0.02f, 0.02f)));
      GameObject* luces = GameObject::Create("Luces", portico->transform);
      luces->transform->SetPositionAndRotation({d.luces.x, d.luces.y, d.luces.z}, Quaternion::Euler(0.0f, d.luces.rumbo, 0.0f));
    } else if (o.tipo == "Arbol" || o.tipo == "Arbusto") {
      const bool arbol = o.tipo == "Arbol";
      const float base = arbol ? 0.3f * o.alto : 0.0f;
      if (arbol) Caja(*troncos, piso, der, ade, 0.5f, base + 0.5f, 0.5f);
      Mesh& copa = arbol ? *follaje : *arbustos;
      const Vector3 x = der * (o.ancho / 2), z = ade * (o.largo / 2), y0 = Vector3::up() * base;
      const Vector3 cima = piso + Vector3::up() * o.alto, c = piso + Vector3::up() * (base + 0.3f * (o.alto - base));
      const Vector3 p0 = piso + y0 - x - z, p1 = piso + y0 + x - z, p2 = piso + y0 + x + z, p3 = piso + y0 - x + z;
      Triangulo(copa, p0, p1, cima, c);
      Triangulo(copa, p1, p2, cima, c);
      Triangulo(copa, p2, p3, cima, c);
      Triangulo(copa, p3, p0, cima, c);
    }
  }
  ConMalla("EdificioBoxes", raiz, edificio, Mat("Edificio", Color(0.7f, 0.7f, 0.72f)));
  ConMalla("Garajes", raiz, garajes, Mat("Garaje", Color(0.25f, 0.27f, 0.3f)));
  ConMalla("Tribunas", raiz, tribunas, Mat("Tribuna", Color(0.35f, 0.4f, 0.55f)));
  ConMalla("Troncos", raiz, troncos, Mat("Tronco", Color(0.35f, 0.25f, 0.15f)));
  ConMalla("Arboles", raiz, follaje, Mat("Follaje", Color(0.15f, 0.35f, 0.12f)));
  ConMalla("Arbustos", raiz, arbustos, Mat("Arbusto", Color(0.25f, 0.4f, 0.15f)));
}
