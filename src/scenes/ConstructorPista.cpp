/*
 * Builds a whole track as a tree of objects from one description. Construir makes the tagged root,
 * hangs the painted guide, spawn poses, centre path and trigger volumes under it, and calls
 * ArmarCaminos for the waypoint paths, ArmarSuelo for the ground and ConstructorEscenografia for
 * barriers and scenery. ArmarSuelo first collects quads per surface in Malla buffers and only then
 * turns each filled buffer into a collider and, for all but the kerbs, a drawn mesh. Superficies
 * stands apart: it converts the surface table and creates no objects. The description is only read
 * throughout.
 */
#include "scenes/ConstructorPista.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ai/IAAdelantamiento.h"
#include "ai/IACheckChildWaypoint.h"
#include "ai/IAPasarID.h"
#include "ai/IAVelocidad.h"
#include "ai/IAWaypoint.h"
#include "ai/VORIACamino.h"
#include "platform/BezierPath.h"
#include "platform/BoxCollider.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/PhysicMaterial.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "scenes/ConstructorEscenografia.h"
#include "scenes/MallaPista.h"
#include "scenes/ModeloAuto.h"
#include "scenes/PistaDescripcion.h"
#include "vehicle/JXSuperficie.h"

namespace {

// Pads with zeros to at least `ancho` digits: ("Box", 3, 2) gives "Box03". A longer number is kept
// whole, so 120 at width 2 stays "120".
std::string Numerado(const char* prefijo, int i, int ancho) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", ancho, i);
  return std::string(prefijo) + buf;
}

// The pose carries pitch and heading only; roll is fixed at zero.
GameObject* CrearEnPose(const std::string& nombre, Transform* padre, const PosePista& p) {
  GameObject* o = GameObject::Create(nombre, padre);
  o->transform->SetPositionAndRotation({p.x, p.y, p.z}, Quaternion::Euler(p.cabeceo, p.rumbo, 0.0f));
  return o;
}

GameObject* CrearVolumen(const VolumenDescripcion& v, Transform* padre) {
  GameObject* o = GameObject::Create(v.nombre, padre);
  o->tag = v.tag;
  o->transform->SetPositionAndRotation({v.x, v.y, v.z}, Quaternion::Euler(0.0f, v.rumbo, 0.0f));
  o->layer = ConstructorPista::kCapaVolumenes;
  auto* caja = o->AddComponent<BoxCollider>();
  caja->size = {v.ancho, v.alto, v.largo};
  caja->isTrigger = true;
  return o;
}

// Any type not listed here gets the fast-line tag, including a node of the pit path, so a new node
// type needs its own line.
const char* TagNodo(const std::string& tipo) {
  if (tipo == "EntradaBox") return "VORWPEntradaBox";
  if (tipo == "LimitadorON") return "VORWPPitlaneLimitadorON";
  if (tipo == "LimitadorOFF") return "VORWPPitlaneLimitadorOFF";
  if (tipo == "Pitlane") return "VORWPPitlane";
  return "VORWPFastline";
}

Vector3 En(float x, float y, float z) { return {x, y, z}; }

// Triangles of one ground surface while they are being laid.
struct Malla {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;
  void Cuadro(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // Taken before the corners are appended, so the indices point at this quad's own four
    // vertices: the first quad gives 0,1,2,0,2,3 and the second 4,5,6,4,6,7. Corners must come in
    // order around the quad, since both triangles share the diagonal a-c.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

}  // namespace

std::vector<JXSuperficie> ConstructorPista::Superficies(const PistaDescripcion& d) {
  std::vector<JXSuperficie> tabla;
  tabla.reserve(d.superficies.size());
  for (const SuperficieDescripcion& s : d.superficies) {
    const auto& c = s.colorParticulas;
    // Exactly four components make a colour; a list of any other length, empty included, falls
    // back to black.
    Color color = c.size() == 4 ? Color(c[0], c[1], c[2], c[3]) : Color::black();
    JXSuperficie fila(s.nombre, s.grip, s.resistencia, s.saltos, s.particulas, color);
    fila.valido = s.valido;
    tabla.push_back(fila);
  }
  return tabla;
}

GameObject* ConstructorPista::Construir(const PistaDescripcion& d) {
  GameObject* raiz = GameObject::Create(d.key);
  raiz->tag = "Pista";
  Transform* r = raiz->transform;

  CrearEnPose("LiveCam", r, d.liveCam);

  // The painted driving line along the racing line, just above the asphalt.
  GameObject* guia = GameObject::Create("Guia", r);
  auto* pintura = guia->AddComponent<MallaPista>();
  pintura->material = "Guia";
  const int nf = static_cast<int>(d.fastline.size());
  for (int i = 0; i < nf; ++i) {
    const NodoPista& a = d.fastline[i];
    // The index wraps, so the last node joins the first and the guide closes into a loop.
    const NodoPista& b = d.fastline[(i + 1) % nf];
    Vector3 pa = En(a.x, 0.01f, a.z), pb = En(b.x, 0.01f, b.z);
    // Half the guide's width, level and square to the segment: for one running along +z, up ×
    // forward points along +x.
    Vector3 lado = Vector3::Cross(Vector3::up(), pb - pa).normalized() * (kAnchoGuia / 2);
    pintura->AgregarCuadro(pa - lado, pb - lado, pb + lado, pa + lado);
  }

  GameObject* spawn = GameObject::Create("Spawnpoints", r);
  Transform* boxes = GameObject::Create("Boxes", spawn->transform)->transform;
  Transform* grilla = GameObject::Create("Grilla", spawn->transform)->transform;
  for (size_t i = 0; i < d.boxes.size(); ++i) CrearEnPose(Numerado("Box", static_cast<int>(i), 2), boxes, d.boxes[i]);
  for (size_t i = 0; i < d.grilla.size(); ++i) CrearEnPose(Numerado("Grilla", static_cast<int>(i), 2), grilla, d.grilla[i]);
  CrearEnPose("Hotlap", spawn->transform, d.hotlap);
  Transform* movimiento = GameObject::Create("LargadaMovimiento", spawn->transform)->transform;
  for (size_t i = 0; i < d.largadaMovimiento.size(); ++i)
    CrearEnPose(Numerado("Movimiento", static_cast<int>(i), 2), movimiento, d.largadaMovimiento[i]);

  // Centre line: the path object must hold nothing else, the lap markers become its children.
  GameObject* centro = GameObject::Create("Centerline", r);
  auto* camino = GameObject::Create("Camino", centro->transform)->AddComponent<BezierPath>();
  std::vector<Vector3> puntos;
  puntos.reserve(d.bezierCentro.size());
  for (const PuntoXZ& p : d.bezierCentro) puntos.push_back(En(p.x, kAlturaNodos, p.z));
  camino->SetPoints(std::move(puntos), true);

  GameObject* ia = GameObject::Create("IA", r);
  ArmarCaminos(d, ia->transform);

  Transform* crono = GameObject::Create("Cronometraje", r)->transform;
  Transform* zonas = GameObject::Create("Adelantamientos", r)->transform;
  for (const VolumenDescripcion& v : d.volumenes) {
    // The order of these tests matters: a value of 0 or more makes an overtaking zone whatever the
    // tag says, and values above 2 are clamped to 2. Only volumes with a negative value are sorted
    // by tag.
    if (v.adelantamiento >= 0) {
      CrearVolumen(v, zonas)->AddComponent<IAAdelantamiento>()->adelantamiento =
          static_cast<Adelantamiento>(std::clamp(v.adelantamiento, 0, 2));
    } else if (v.tag == "ParadaBox") {
      CrearVolumen(v, spawn->transform);
    } else if (v.tag.rfind("VORWP", 0) == 0) {
      // Any tag that begins with "VORWP" lands here, directly under "IA" and beside the path
      // containers. These volumes are not added to a path's node list.
      GameObject* m = CrearVolumen(v, ia->transform);
      // A negative id means the volume has none to pass on, so the component is left off.
      if (v.id >= 0) m->AddComponent<IAPasarID>()->ID = v.id;
    } else {
      CrearVolumen(v, crono);
    }
  }

  ArmarSuelo(d, GameObject::Create("Suelo", r)->transform);
  ConstructorEscenografia::ArmarBarreras(d, r);
  ConstructorEscenografia::ArmarEscenografia(d, r);
  return raiz;
}

void ConstructorPista::ArmarCaminos(const PistaDescripcion& d, Transform* ia) {
  struct Camino {
    const char* nombre;
    // Points into the description, which must outlive the loop; the nodes are not copied.
    const std::vector<NodoPista>* nodos;
    Color color;
  };
  for (const Camino& c : {Camino{"Fastline", &d.fastline, Color(0.2f, 0.5f, 1.0f)},
                          Camino{"Boxes", &d.caminoBoxes, Color(1.0f, 0.6f, 0.1f)}}) {
    GameObject* contenedor = GameObject::Create(c.nombre, ia);
    auto* dibujo = contenedor->AddComponent<VORIACamino>();
    dibujo->lineColor = c.color;
    dibujo->nodes.reserve(c.nodos->size());
    for (size_t i = 0; i < c.nodos->size(); ++i) {
      const NodoPista& n = (*c.nodos)[i];
      GameObject* nodo = GameObject::Create(Numerado("WP", static_cast<int>(i), 3), contenedor->transform);
      nodo->tag = TagNodo(n.tipo);
      nodo->layer = kCapaVolumenes;
      nodo->transform->SetPosition(En(n.x, kAlturaNodos, n.z));
      nodo->AddComponent<IAWaypoint>();
      // Counts from 0 within each path, so a fast-line node and a pit node can have the same order
      // number. It matches the node's place in the `nodes` list.
      nodo->AddComponent<IACheckChildWaypoint>()->orden = static_cast<int>(i);
      // A speed of 0 or less means the node sets none, so it gets no speed component.
      if (n.velocidad > 0.0f) nodo->AddComponent<IAVelocidad>()->velocidad = n.velocidad;
      if (n.tipo == "EntradaBox") nodo->AddComponent<IAPasarID>()->ID = d.idEntradaBoxes;
      dibujo->nodes.push_back(nodo->transform);
    }
  }
}

void ConstructorPista::ArmarSuelo(const PistaDescripcion& d, Transform* padre) {
  Malla asfalto, piano, pasto, grava, carril, terreno;
  const float medio = d.anchoPista / 2;
  const int n = static_cast<int>(d.muestras.size());
  asfalto.vertices.reserve(n * 8);
  // A point beside the centre line, moved along the section's normal. Positive lateral is the left
  // side, as the choice of left-hand flags for lado > 0 below relies on.
  auto punto = [](const MuestraPista& m, float lateral, float y) {
    return En(m.x + m.nx * lateral, y, m.z + m.nz * lateral);
  };
  // Starts inside out so that the first point replaces both ends. With no samples it stays so, and
  // no terrain cell is laid.
  float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
  for (int i = 0; i < n; ++i) {
    const MuestraPista& a = d.muestras[i];
    const MuestraPista& b = d.muestras[(i + 1) % n];
    // Asphalt in two strips, so that no triangle is much wider than it is long.
    asfalto.Cuadro(punto(a, -medio, 0), punto(b, -medio, 0), punto(b, 0, 0), punto(a, 0, 0));
    asfalto.Cuadro(punto(a, 0, 0), punto(b, 0, 0), punto(b, medio, 0), punto(a, medio, 0));
    for (float lado : {1.0f, -1.0f}) {
      const bool izq = lado > 0;
      // Kerb and gravel flags come from the section where the stretch begins; those of section b
      // apply from b onwards.
      const bool conPiano = izq ? a.pianoIzq : a.pianoDer;
      const bool conGrava = izq ? a.gravaIzq : a.gravaDer;
      float borde = medio;
      if (conPiano) {
        piano.Cuadro(punto(a, lado * medio, 0), punto(b, lado * medio, 0), punto(b, lado * (medio + kAnchoPiano), 0),
                     punto(a, lado * (medio + kAnchoPiano), 0));
        borde += kAnchoPiano;
      }
      // Run-off is measured from the asphalt's edge, so the kerb takes its width out of it: with a
      // half-width of 6 and a run-off of 10, the outer edge is 16 from the centre line, kerb or
      // not.
      float fa = medio + (izq ? a.escapeIzq : a.escapeDer);
      float fb = medio + (izq ? b.escapeIzq : b.escapeDer);
      // Both ends must reach past the inner edge, or the quad would fold over the kerb or asphalt.
      // Where none is laid, the terrain underneath still covers the ground.
      if (fa > borde && fb > borde)
        (conGrava ? grava : pasto)
            .Cuadro(punto(a, lado * borde, 0), punto(b, lado * borde, 0), punto(b, lado * fb, 0), punto(a, lado * fa, 0));
      // Only section a's outer corner is needed, because b takes its turn as a on the next pass.
      Vector3 fuera = punto(a, lado * fa, 0);
      minX = std::min(minX, fuera.x);
      maxX = std::max(maxX, fuera.x);
      minZ = std::min(minZ, fuera.z);
      maxZ = std::max(maxZ, fuera.z);
    }
  }
  // The pit lane and its box apron sit a little above the grass they cross;
  // where the lane still runs over the track it stops at the asphalt's edge.
  for (size_t i = 0; i + 1 < d.carril.size(); ++i) {
    // The lane is an open line, so unlike the track its last section is not joined to the first.
    const MuestraCarril& a = d.carril[i];
    const MuestraCarril& b = d.carril[i + 1];
    const float y = d.alturaCarril;
    auto p = [y](const MuestraCarril& m, float lateral) { return En(m.x + m.nx * lateral, y, m.z + m.nz * lateral); };
    // The lane is drawn from `interior` to its outer edge; once `interior` reaches that edge at
    // either end, no width is left and the stretch is skipped.
    if (a.interior < a.medioAncho && b.interior < b.medioAncho)
      carril.Cuadro(p(a, a.interior), p(b, b.interior), p(b, b.medioAncho), p(a, a.medioAncho));
    if (a.playa > 0 && b.playa > 0)
      carril.Cuadro(p(a, a.medioAncho), p(b, b.medioAncho), p(b, b.medioAncho + b.playa), p(a, a.medioAncho + a.playa));
  }
  // Grass under everything, a little lower, so that nothing falls off the world
  // (never more than kCeldasTerreno cells a side, whatever the track's size).
  const float y = -0.05f;
  minX -= kBordeTerreno;
  minZ -= kBordeTerreno;
  maxX += kBordeTerreno;
  maxZ += kBordeTerreno;
  // Cells grow only when the longer side needs it: with a cell of 20 and a limit of 100, a side of
  // 3000 gives max(20, 30) = 30.
  const float celda = std::max(kCeldaTerreno, std::max(maxX - minX, maxZ - minZ) / kCeldasTerreno);
  for (int ix = 0; minX + ix * celda < maxX; ++ix)
    for (int iz = 0; minZ + iz * celda < maxZ; ++iz) {
      // A cell is laid whenever its near corner is inside the bounds, so the last row and column
      // may reach beyond them.
      const float x = minX + ix * celda, z = minZ + iz * celda;
      terreno.Cuadro(En(x, y, z), En(x, y, z + celda), En(x + celda, y, z + celda), En(x + celda, y, z));
    }

  struct Suelo {
    const char* nombre;
    const char* material;
    Malla* malla;
    const char* dibujo;  // material the renderer draws it with; none: drawn by the kerbs' own meshes
    Color color;
  };
  // The second name selects the surface whose grip sets the friction, so the pit lane shares the
  // asphalt's and the terrain the grass's, though each is drawn with its own material.
  for (const Suelo& s : {Suelo{"Asfalto", "Asfalto", &asfalto, "Asfalto", Color(0.33f, 0.33f, 0.35f)},
                         Suelo{"Piano", "Piano", &piano, nullptr, Color::white()},
                         Suelo{"Pasto", "Pasto", &pasto, "Pasto", Color(0.27f, 0.45f, 0.2f)},
                         Suelo{"Grava", "Grava", &grava, "Grava", Color(0.78f, 0.7f, 0.52f)},
                         Suelo{"CalleBoxes", "Asfalto", &carril, "CalleBoxes", Color(0.38f, 0.38f, 0.4f)},
                         Suelo{"Terreno", "Pasto", &terreno, "Terreno", Color(0.25f, 0.42f, 0.18f)}}) {
    if (s.malla->indices.empty()) continue;
    GameObject* objeto = GameObject::Create(s.nombre, padre);
    if (s.dibujo) {
      // The drawn copy: every triangle facing up, texture coordinates from the ground position.
      auto malla = Mesh::Create(s.dibujo);
      // Read by reference from the buffers that the collider takes over below, so the drawn copy
      // has to be made first.
      const auto& v = s.malla->vertices;
      const auto& t = s.malla->indices;
      malla->vertices.reserve(t.size());
      for (size_t k = 0; k + 2 < t.size(); k += 3) {
        Vector3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
        // A negative y means the triangle faces down: corners (0,0,0), (1,0,0), (0,0,1) give y =
        // -1, and swapping the last two gives +1. Only the drawn copy is turned; the collider
        // keeps the order as laid.
        if (Vector3::Cross(b - a, c - a).y < 0) std::swap(b, c);
        // The texture coordinate grows by 1 every 8 units of ground, so x = 12 gives 1.5, and
        // triangles that meet agree along their shared edge.
        malla->AddTriangle(a, b, c, {a.x / 8, a.z / 8}, {b.x / 8, b.z / 8}, {c.x / 8, c.z / 8});
      }
      auto* dibujo = objeto->AddComponent<MeshRenderer>();
      dibujo->mesh = std::move(malla);
      dibujo->sharedMaterials = {ModeloAuto::MaterialCompartido(s.dibujo, s.color)};
    }
    // The ground's friction follows the surface's grip (for the car body; the wheels use the surface table).
    float friccion = 0.6f;
    // A surface missing from the table keeps 0.6. Otherwise a grip of 1 gives 0.8, and a grip of 2
    // gives 1.6, held to 1.
    for (const SuperficieDescripcion& f : d.superficies)
      if (f.nombre == s.material) friccion = std::clamp(0.8f * f.grip, 0.05f, 1.0f);
    auto* colisor = objeto->AddComponent<MeshCollider>();
    // Empties the buffer, so nothing may read this surface's triangles after it.
    colisor->SetMesh(std::move(s.malla->vertices), std::move(s.malla->indices));
    colisor->SetMaterial(PhysicMaterial(s.material, friccion, friccion));
  }
}
