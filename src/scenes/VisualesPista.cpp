// Gives a race scene what the player sees of its ground: each ground surface
// the track builder laid as colliders (asphalt, kerbs, grass, gravel, pit
// lane, the grass under everything) is drawn with a material of the same name
// and a texture of its own, cut into square pieces so that what is behind the
// camera is not drawn; the asphalt gets its white edge lines and the kerbs
// their red and white stripes along the track. It also lights the weather
// set-ups (the "Sol" objects become the sun) and paints the driving line.
// Objects that already carry a renderer are left as they are.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "scenes/EscenaCarrera.h"
#include "scenes/MallaPista.h"
#include "scenes/ModeloAuto.h"
#include "scenes/PistaDescripcion.h"

namespace {

constexpr float kCeldaVisual = 160.0f;  // side of the square pieces the ground is cut into, metres

// Repeatable hash noise in 0..1.
float Ruido(int x, int y, uint32_t semilla) {
  uint32_t n = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + semilla * 2246822519u;
  n = (n ^ (n >> 13)) * 1274126177u;
  return static_cast<float>((n ^ (n >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth noise that tiles over a texture of n pixels with `celdas` cells.
float RuidoSuave(int x, int y, int n, int celdas, uint32_t semilla) {
  const float fx = static_cast<float>(x) * celdas / n, fy = static_cast<float>(y) * celdas / n;
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = fx - x0, ty = fy - y0;
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  auto r = [&](int a, int b) { return Ruido(a % celdas, b % celdas, semilla); };
  const float top = r(x0, y0) + (r(x0 + 1, y0) - r(x0, y0)) * s(tx);
  const float bot = r(x0, y0 + 1) + (r(x0 + 1, y0 + 1) - r(x0, y0 + 1)) * s(tx);
  return top + (bot - top) * s(ty);
}

std::shared_ptr<Texture> TexturaRuido(const char* nombre, Color a, Color b, float grano, uint32_t semilla) {
  const int n = 256;
  auto t = Texture::Create(nombre, n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float manchas = RuidoSuave(x, y, n, 8, semilla) * 0.6f + RuidoSuave(x, y, n, 32, semilla + 1) * 0.4f;
      const float k = std::clamp(manchas + (Ruido(x, y, semilla + 2) - 0.5f) * grano, 0.0f, 1.0f);
      uint8_t* p = &t->pixels[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = static_cast<uint8_t>((a.r + (b.r - a.r) * k) * 255);
      p[1] = static_cast<uint8_t>((a.g + (b.g - a.g) * k) * 255);
      p[2] = static_cast<uint8_t>((a.b + (b.b - a.b) * k) * 255);
      p[3] = 255;
    }
  return t;
}

// Kerb: red and white halves along u, a darker lip at the outer edge.
std::shared_ptr<Texture> TexturaPiano() {
  const int w = 64, h = 32;
  auto t = Texture::Create("Piano", w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool rojo = x < w / 2;
      const float sombra = y > h - 4 ? 0.8f : 1.0f;
      const float grano = 0.94f + 0.06f * Ruido(x, y, 7);
      Color c = rojo ? Color(0.82f, 0.1f, 0.08f) : Color(0.95f, 0.95f, 0.93f);
      t->SetPixel(x, y, Color(c.r * sombra * grano, c.g * sombra * grano, c.b * sombra * grano));
    }
  return t;
}

// Wheel: the tread (left half) and the face (right half, a disc): tyre wall,
// rim lip, five spokes and the hub, so that a turning wheel shows it turns.
std::shared_ptr<Texture> TexturaRueda() {
  const int w = 128, h = 64;
  auto t = Texture::Create("Rueda", w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w, v = 1.0f - (y + 0.5f) / h;
      Color c;
      if (u < 0.5f) {
        const float surco = std::fmod(u * 2.0f * 40.0f, 1.0f) < 0.2f ? 0.7f : 1.0f;
        c = Color(0.1f * surco, 0.1f * surco, 0.11f * surco);
      } else {
        const float dx = (u - 0.75f) / 0.25f, dy = (v - 0.5f) / 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        const float rayo = std::fmod((a + 3.14159265f) * 5.0f / 6.2831853f + 10.0f, 1.0f);
        if (r > 0.8f)
          c = Color(0.12f, 0.12f, 0.13f);
        else if (r > 0.7f)
          c = Color(0.78f, 0.79f, 0.82f);
        else if (r < 0.12f)
          c = Color(0.25f, 0.25f, 0.27f);
        else if (r < 0.24f)
          c = Color(0.7f, 0.71f, 0.74f);
        else
          c = rayo < 0.32f ? Color(0.72f, 0.73f, 0.76f) : Color(0.16f, 0.16f, 0.18f);
      }
      t->SetPixel(x, y, c);
    }
  return t;
}

struct Superficie {
  const char* nombre;   // material name, as the ground object's physics material
  float escalaUV;       // metres per texture repeat
  float bajada;         // drawn this much below its collider, metres
};

struct Texturas {
  std::shared_ptr<Texture> asfalto, pasto, grava, piano, linea, terreno;
};

const Texturas& LasTexturas() {
  static const Texturas t = [] {
    Texturas x;
    x.asfalto = TexturaRuido("Asfalto", Color(0.22f, 0.22f, 0.23f), Color(0.3f, 0.3f, 0.31f), 0.9f, 11);
    x.pasto = TexturaRuido("Pasto", Color(0.2f, 0.36f, 0.12f), Color(0.33f, 0.5f, 0.18f), 0.35f, 21);
    x.terreno = TexturaRuido("Terreno", Color(0.25f, 0.38f, 0.14f), Color(0.38f, 0.48f, 0.22f), 0.25f, 31);
    x.grava = TexturaRuido("Grava", Color(0.62f, 0.55f, 0.42f), Color(0.82f, 0.76f, 0.62f), 0.9f, 41);
    x.piano = TexturaPiano();
    x.linea = Texture::Create("Linea", 2, 2, Color(0.93f, 0.93f, 0.9f));
    return x;
  }();
  return t;
}

std::shared_ptr<Material> MaterialDe(const std::string& nombre, std::shared_ptr<Texture> tex, Color tinte) {
  auto m = Material::Create(nombre, tinte);
  m->mainTexture = std::move(tex);
  return m;
}

Vector3 Normal(const Vector3& a, const Vector3& b, const Vector3& c) { return Vector3::Cross(b - a, c - a); }

// Pieces of one surface by square cell, each its own mesh.
class Piezas {
 public:
  Mesh& En(const Vector3& centro) {
    const auto k = std::make_pair(static_cast<int>(std::floor(centro.x / kCeldaVisual)),
                                  static_cast<int>(std::floor(centro.z / kCeldaVisual)));
    auto& m = mallas_[k];
    if (!m) m = Mesh::Create("Suelo");
    return *m;
  }
  // Adds a quad facing up (whatever order its corners came in).
  void Cuadro(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc, Vector2 ud) {
    Mesh& m = En((a + b + c + d) * 0.25f);
    if (Normal(a, b, c).y < 0) {
      std::swap(b, d);
      std::swap(ub, ud);
    }
    m.AddQuad(a, b, c, d, ua, ub, uc, ud);
    for (size_t i = m.normals.size() - 4; i < m.normals.size(); ++i) m.normals[i] = Vector3::up();
  }
  void Colgar(Transform* padre, const char* nombre, const std::shared_ptr<Material>& mat) {
    for (auto& [k, m] : mallas_) {
      GameObject* o = GameObject::Create(nombre, padre);
      auto* r = o->AddComponent<MeshRenderer>();
      r->mesh = m;
      r->sharedMaterials = {mat};
    }
  }

 private:
  std::map<std::pair<int, int>, std::shared_ptr<Mesh>> mallas_;
};

Vector2 Plano(const Vector3& p, float escala) { return {p.x / escala, p.z / escala}; }

void VestirSuelo(Transform* suelo, float medioAncho) {
  const Texturas& tx = LasTexturas();
  for (int i = 0; i < suelo->childCount(); ++i) {
    Transform* t = suelo->GetChild(i);
    GameObject* go = t->gameObject;
    auto* col = go->GetComponent<MeshCollider>();
    if (!col || go->GetComponent<MeshRenderer>() || t->Find("Visual")) continue;
    const std::string& nombre = go->name;
    const auto& v = col->vertices();
    const auto& idx = col->indices();
    const bool quads = v.size() % 4 == 0 && idx.size() == v.size() / 4 * 6;
    Piezas piezas;
    if (nombre == "Piano" && quads) {
      // Stripes run along the kerb: u is the distance along its inner edge
      // (carried over between the pieces that meet), v runs across it.
      std::map<std::tuple<int, int>, float> finDe;
      auto clave = [](const Vector3& p) {
        return std::make_tuple(static_cast<int>(std::lround(p.x * 10)), static_cast<int>(std::lround(p.z * 10)));
      };
      const float periodo = 2.0f;
      for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const Vector3 &a = v[q], &b = v[q + 1], &c = v[q + 2], &d = v[q + 3];
        auto it = finDe.find(clave(a));
        const float u0 = it == finDe.end() ? 0.0f : it->second;
        const float u1 = u0 + (b - a).magnitude() / periodo;
        finDe[clave(b)] = u1;
        piezas.Cuadro(a, b, c, d, {u0, 1}, {u1, 1}, {u1, 0}, {u0, 0});
      }
      piezas.Colgar(t, "Visual", MaterialDe("Piano", tx.piano, Color::white()));
      continue;
    }
    Superficie s{nombre.c_str(), 8.0f, 0.0f};
    std::shared_ptr<Texture> tex = tx.asfalto;
    Color tinte = Color::white();
    std::string material = "Asfalto";
    if (nombre == "Pasto") {
      s.escalaUV = 12.0f;
      tex = tx.pasto;
      material = "Pasto";
    } else if (nombre == "Terreno") {
      s.escalaUV = 24.0f;
      s.bajada = 0.12f;
      tex = tx.terreno;
      material = "Pasto";
    } else if (nombre == "Grava") {
      s.escalaUV = 5.0f;
      tex = tx.grava;
      material = "Grava";
    } else if (nombre == "CalleBoxes") {
      tinte = Color(1.08f, 1.08f, 1.1f);
    } else if (nombre != "Asfalto") {
      material = nombre;
    }
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
      if (idx[k] >= v.size() || idx[k + 1] >= v.size() || idx[k + 2] >= v.size()) continue;
      Vector3 a = v[idx[k]], b = v[idx[k + 1]], c = v[idx[k + 2]];
      a.y -= s.bajada;
      b.y -= s.bajada;
      c.y -= s.bajada;
      Mesh& m = piezas.En((a + b + c) * (1.0f / 3.0f));
      if (Normal(a, b, c).y < 0) std::swap(b, c);
      m.AddTriangle(a, b, c, Plano(a, s.escalaUV), Plano(b, s.escalaUV), Plano(c, s.escalaUV));
      for (size_t n = m.normals.size() - 3; n < m.normals.size(); ++n) m.normals[n] = Vector3::up();
    }
    auto mat = MaterialDe(material, tex, tinte);
    if (nombre == "Terreno") mat->renderQueue = 1;  // mostly hidden under the rest: drawn last
    piezas.Colgar(t, "Visual", mat);

    // White lines along both edges of the asphalt: the track builder lays it
    // as a left and a right strip per cross-section, edge first on the left.
    if (nombre == "Asfalto" && quads && medioAncho > 1.0f) {
      Piezas lineas;
      const float ancho = 0.22f, margen = 0.3f;
      for (size_t q = 0; q + 3 < v.size(); q += 4) {
        const bool izquierda = (q / 4) % 2 == 0;
        const Vector3 e0 = izquierda ? v[q] : v[q + 3], e1 = izquierda ? v[q + 1] : v[q + 2];
        const Vector3 c0 = izquierda ? v[q + 3] : v[q], c1 = izquierda ? v[q + 2] : v[q + 1];
        if (std::abs((c0 - e0).magnitude() - medioAncho) > 0.25f) continue;  // not the layout this expects
        const Vector3 d0 = (c0 - e0).normalized(), d1 = (c1 - e1).normalized();
        const Vector3 up(0, 0.012f, 0);
        lineas.Cuadro(e0 + d0 * margen + up, e1 + d1 * margen + up, e1 + d1 * (margen + ancho) + up,
                      e0 + d0 * (margen + ancho) + up, {0, 0}, {1, 0}, {1, 1}, {0, 1});
      }
      lineas.Colgar(t, "Lineas", MaterialDe("Linea", tx.linea, Color::white()));
    }
  }
}

// Nodes of the racing line where a driver should be braking: the speed the
// next speed marker allows, worked back over the distance to it at a firm
// braking rate, is below a fast straight's speed.
std::vector<bool> ZonasDeFrenado(const PistaDescripcion& d) {
  const size_t n = d.fastline.size();
  std::vector<bool> frenar(n, false);
  if (n < 2) return frenar;
  constexpr float kUnidad = 3.6f * 0.65f;  // game speed unit per m/s
  constexpr float kFrenado = 9.0f;         // m/s² of a firm stop
  constexpr float kRecta = 70.0f;          // m/s: faster than any marker asks
  // Walk the lap backwards twice so that markers after the line reach the nodes before it.
  float permitido = kRecta;
  for (size_t paso = 0; paso < 2 * n; ++paso) {
    const size_t i = n - 1 - (paso % n);
    const NodoPista& a = d.fastline[i];
    const NodoPista& b = d.fastline[(i + 1) % n];
    const float tramo = std::hypot(b.x - a.x, b.z - a.z);
    permitido = std::min(kRecta, std::sqrt(permitido * permitido + 2.0f * kFrenado * tramo));
    if (a.velocidad > 0.0f) permitido = std::min(permitido, a.velocidad / kUnidad);
    if (paso >= n) frenar[i] = permitido < kRecta * 0.97f;
  }
  return frenar;
}

// The driving line: green where the car can accelerate, red where it should brake.
void PintarGuia(GameObject* guia, const PistaDescripcion* d) {
  if (!guia || guia->GetComponent<MeshRenderer>()) return;
  auto* malla = guia->GetComponent<MallaPista>();
  if (!malla || malla->triangulos.empty()) return;
  // The track builder lays one quad (two triangles) per racing-line node.
  std::vector<bool> frenar;
  if (d && malla->triangulos.size() == d->fastline.size() * 6) frenar = ZonasDeFrenado(*d);
  Piezas verde, rojo;
  const auto& v = malla->vertices;
  const auto& t = malla->triangulos;
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    if (t[k] >= v.size() || t[k + 1] >= v.size() || t[k + 2] >= v.size()) continue;
    Vector3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
    a.y += 0.01f;
    b.y += 0.01f;
    c.y += 0.01f;
    const size_t nodo = k / 6;
    Piezas& piezas = nodo < frenar.size() && frenar[nodo] ? rojo : verde;
    Mesh& m = piezas.En((a + b + c) * (1.0f / 3.0f));
    if (Normal(a, b, c).y < 0) std::swap(b, c);
    m.AddTriangle(a, b, c, {0, 0}, {1, 0}, {1, 1});
    for (size_t n = m.normals.size() - 3; n < m.normals.size(); ++n) m.normals[n] = Vector3::up();
  }
  const std::string nombre = malla->material.empty() ? "Guia" : malla->material;
  auto mVerde = Material::Create(nombre, Color(0.2f, 0.85f, 0.35f, 0.55f));
  mVerde->emission = Color(0.05f, 0.25f, 0.08f);
  auto mRojo = Material::Create(nombre, Color(0.95f, 0.2f, 0.12f, 0.6f));
  mRojo->emission = Color(0.3f, 0.05f, 0.03f);
  verde.Colgar(guia->transform, "Visual", mVerde);
  rojo.Colgar(guia->transform, "Visual", mRojo);
}

void Iluminar(GameObject* clima, float intensidad, float ambiente, float sombra) {
  if (!clima) return;
  Transform* sol = clima->transform->Find("Sol");
  if (!sol || sol->gameObject->GetComponent<Light>()) return;
  auto* luz = sol->gameObject->AddComponent<Light>();
  luz->intensity = intensidad;
  luz->ambient = ambiente;
  luz->shadowStrength = sombra;
}

const bool registrado = [] {
  EscenaCarrera::RegistrarArmador(90, [](EscenaCarrera& escena) {
    if (!escena.pista) return;
    PistaDescripcion d;
    const bool descripcion = PistaDescripcion::Cargar(escena.key, d);
    const float medio = descripcion ? d.anchoPista / 2 : 0.0f;
    if (Transform* suelo = escena.pista->transform->Find("Suelo")) VestirSuelo(suelo, medio);
    if (Transform* guia = escena.pista->transform->Find("Guia")) PintarGuia(guia->gameObject, descripcion ? &d : nullptr);
    Iluminar(escena.climaSoleado, 1.0f, 0.5f, 0.6f);
    Iluminar(escena.climaNublado, 0.45f, 0.85f, 0.35f);
    // The cars' lamps glow; the shells share these materials.
    ModeloAuto::MaterialCompartido("LucesStop", Color(1.0f, 0.1f, 0.05f))->emission = Color(0.9f, 0.08f, 0.04f);
    static const auto rueda = TexturaRueda();
    auto goma = ModeloAuto::MaterialCompartido("Goma", Color(0.08f, 0.08f, 0.08f));
    goma->mainTexture = rueda;
    goma->color = Color::white();
  });
  return true;
}();

}  // namespace
