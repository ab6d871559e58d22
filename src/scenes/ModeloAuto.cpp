/*
 * Builds cars from plain numbers: each Forma in the catalogue lists cross-sections, boxes and
 * wheel measures, and Construir turns one into an object tree with a JXModObjetos that points at
 * the moving parts. Bodies and glass are lofted through their sections, while wheels, steering
 * wheel and boxes are generated directly. The quads go through CaraHaciaAfuera and the wheel discs
 * through its triangle twin, so callers need not care about winding, only about passing a point on
 * the inner side. Materials are cached by name and shared between cars.
 */
#include "scenes/ModeloAuto.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "vehicle/JXModObjetos.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// A flat face whose winding is turned so that its normal points away from
// `centro` (every part is convex, so that is outward).
void CaraHaciaAfuera(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub, Vector2 uc,
                     Vector2 ud, const Vector3& centro) {
  // If a, b and c are in line or two of them coincide, their cross product vanishes and gives no
  // direction, so the other half of the quad supplies the normal.
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(c - a, d - a);
  Vector3 medio = (a + b + c + d) * 0.25f;
  if (Vector3::Dot(n, medio - centro) < 0) {
    // Swapping b and d turns a-b-c-d into a-d-c-b, the same outline walked the other way. The
    // texture coordinates swap along with them so that each corner keeps its own.
    std::swap(b, d);
    std::swap(ub, ud);
  }
  m.AddQuad(a, b, c, d, ua, ub, uc, ud);
}

void TrianguloHaciaAfuera(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc,
                          const Vector3& centro) {
  // There is no second triangle to fall back on here, so the three corners must not be in line.
  Vector3 n = Vector3::Cross(b - a, c - a);
  if (Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f) - centro) < 0) {
    std::swap(b, c);
    std::swap(ub, uc);
  }
  m.AddTriangle(a, b, c, ua, ub, uc);
}

std::shared_ptr<Mesh> MeshCaja(const std::string& nombre, const Vector3& medida) {
  auto m = Mesh::Create(nombre);
  ModeloAuto::AgregarCaja(*m, Vector3::zero(), medida);
  return m;
}

// A steering wheel: a rim of small boxes around the column and a bar across,
// open in between so that the driver's view goes through it.
std::shared_ptr<Mesh> Volante(float radio) {
  auto m = Mesh::Create("Volante");
  const int lados = 12;
  const float grosor = 0.028f;
  // The half step puts the middle of the pieces at 15, 45, 75 degrees and so on. Each is as long
  // as its share of the circumference plus the rim's thickness, so neighbours overlap at the
  // joints: with a radius of 0.14 that is 0.073 + 0.028, about 0.101 m.
  for (int i = 0; i < lados; ++i) {
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(lados);
    const float largo = 2 * kPi * radio / static_cast<float>(lados) + grosor;
    // Each piece of the rim lies along the tangent of the circle.
    const Vector3 c(std::cos(a) * radio, std::sin(a) * radio, 0);
    const Vector3 tangente(-std::sin(a), std::cos(a), 0);
    const Vector3 normal(std::cos(a), std::sin(a), 0);
    const Vector3 h = tangente * (largo * 0.5f), g = normal * (grosor * 0.5f), z(0, 0, grosor * 0.5f);
    // The corner index is made of bits, as in AgregarCaja: 1 is the far end along the tangent, 2
    // the outer side, 4 the +z side. The face table below depends on that order.
    const Vector3 p[8] = {c - h - g - z, c + h - g - z, c - h + g - z, c + h + g - z,
                          c - h - g + z, c + h - g + z, c - h + g + z, c + h + g + z};
    static constexpr int kCaras[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // The reference point is the centre of the piece, not of the wheel; otherwise the faces
    // towards the open middle would be turned the wrong way.
    for (const auto& f : kCaras)
      CaraHaciaAfuera(*m, p[f[0]], p[f[1]], p[f[2]], p[f[3]], {0, 0}, {1, 0}, {1, 1}, {0, 1}, c);
  }
  ModeloAuto::AgregarCaja(*m, {0, -0.02f, 0}, {radio * 2, 0.03f, 0.02f});
  ModeloAuto::AgregarCaja(*m, {0, -0.01f, 0.02f}, {0.07f, 0.07f, 0.04f});
  return m;
}

// Without a mesh the part is a bare transform with no renderer, and the material is dropped.
GameObject* Parte(const std::string& nombre, Transform* padre, const Vector3& pos, std::shared_ptr<Mesh> mesh,
                  std::shared_ptr<Material> material) {
  GameObject* o = GameObject::Create(nombre, padre);
  o->transform->localPosition = pos;
  if (mesh) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterials = {std::move(material)};
  }
  return o;
}

const Color kSkinBase(0.85f, 0.85f, 0.85f);
const Color kVidrioBase(0.15f, 0.2f, 0.25f, 0.8f);
const Color kGoma(0.08f, 0.08f, 0.08f);
const Color kInterior(0.2f, 0.2f, 0.22f);
const Color kStop(1.0f, 0.1f, 0.05f);
}  // namespace

// The colour counts only the first time a name is asked for; later calls get the stored material
// whatever colour they pass. Since the material is shared, changing it changes everything drawn
// with it.
std::shared_ptr<Material> ModeloAuto::MaterialCompartido(const std::string& nombre, Color color) {
  static std::map<std::string, std::shared_ptr<Material>> materiales;
  auto& m = materiales[nombre];
  if (!m) m = Material::Create(nombre, color);
  return m;
}

// Joins consecutive sections with four quads each and closes both ends. The sections must be
// listed in order along z, because only neighbours in the list are connected. Fewer than two give
// an empty mesh, not null.
std::shared_ptr<Mesh> ModeloAuto::Loft(const std::string& nombre, const std::vector<Seccion>& s) {
  auto m = Mesh::Create(nombre);
  if (s.size() < 2) return m;
  float zMin = s.front().z, zMax = s.back().z, yMin = s.front().yBajo, yMax = s.front().yAlto;
  for (const Seccion& x : s) {
    zMin = std::min(zMin, x.z);
    zMax = std::max(zMax, x.z);
    yMin = std::min(yMin, x.yBajo);
    yMax = std::max(yMax, x.yAlto);
  }
  // The floor of 1 mm keeps the projection from dividing by zero when the sections have no length
  // or height.
  const float dz = std::max(zMax - zMin, 1e-3f), dy = std::max(yMax - yMin, 1e-3f);
  // Side projection: u runs rear to front, v bottom to top, so a livery is
  // painted as seen from the side.
  auto uv = [&](const Vector3& p) { return Vector2((p.z - zMin) / dz, (p.y - yMin) / dy); };
  // The corners go round the section from the bottom at -x, and the widths are measured from the
  // centre line, so the full width is twice the number.
  auto esquinas = [](const Seccion& x, Vector3 out[4]) {
    out[0] = {-x.anchoBajo, x.yBajo, x.z};
    out[1] = {x.anchoBajo, x.yBajo, x.z};
    out[2] = {x.anchoAlto, x.yAlto, x.z};
    out[3] = {-x.anchoAlto, x.yAlto, x.z};
  };
  auto centroDe = [](const Seccion& x) { return Vector3(0, (x.yBajo + x.yAlto) * 0.5f, x.z); };
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    Vector3 a[4], b[4];
    esquinas(s[i], a);
    esquinas(s[i + 1], b);
    Vector3 centro = (centroDe(s[i]) + centroDe(s[i + 1])) * 0.5f;
    // Each k is one strip between two neighbouring corners: 0 the underside, 1 the +x side, 2 the
    // top and 3 the -x side. The modulo closes the loop from corner 3 back to 0.
    for (int k = 0; k < 4; ++k) {
      int k2 = (k + 1) % 4;
      CaraHaciaAfuera(*m, a[k], a[k2], b[k2], b[k], uv(a[k]), uv(a[k2]), uv(b[k2]), uv(b[k]), centro);
    }
  }
  for (const Seccion* tapa : {&s.front(), &s.back()}) {
    Vector3 c[4];
    esquinas(*tapa, c);
    // An end cap's own centre lies in its plane and would give a dot product of zero, so the next
    // section inwards tells which side is the inside.
    Vector3 adentro = tapa == &s.front() ? centroDe(s[1]) : centroDe(s[s.size() - 2]);
    CaraHaciaAfuera(*m, c[0], c[1], c[2], c[3], uv(c[0]), uv(c[1]), uv(c[2]), uv(c[3]), adentro);
  }
  return m;
}

void ModeloAuto::AgregarCaja(Mesh& m, const Vector3& c, const Vector3& medida) {
  const Vector3 h = medida * 0.5f;
  Vector3 p[8];
  // Bits 1, 2 and 4 of the index choose the +x, +y and +z side, so corner 5 is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) p[i] = c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
  // Each row must walk round the edge of its face, since a crossed order would fold the quad. The
  // direction of the walk is free, as CaraHaciaAfuera turns the face if needed.
  static constexpr int kCaras[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : kCaras)
    CaraHaciaAfuera(m, p[f[0]], p[f[1]], p[f[2]], p[f[3]], {0, 0}, {1, 0}, {1, 1}, {0, 1}, c);
}

// The axle runs along x and the wheel is centred on the origin, so one mesh serves both sides of
// the car.
std::shared_ptr<Mesh> ModeloAuto::Rueda(float radio, float ancho, int lados) {
  auto m = Mesh::Create("Rueda");
  const float hx = ancho * 0.5f;
  for (int i = 0; i < lados; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(lados);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(lados);
    Vector3 p0(0, std::sin(a0) * radio, std::cos(a0) * radio), p1(0, std::sin(a1) * radio, std::cos(a1) * radio);
    Vector3 iz(-hx, 0, 0), de(hx, 0, 0);
    float u0 = static_cast<float>(i) / static_cast<float>(lados), u1 = static_cast<float>(i + 1) / static_cast<float>(lados);
    // Texture: the tread along the left half, the wheel's face as a disc in the right half.
    CaraHaciaAfuera(*m, p0 + iz, p1 + iz, p1 + de, p0 + de, {u0 * 0.5f, 0}, {u1 * 0.5f, 0}, {u1 * 0.5f, 1},
                    {u0 * 0.5f, 1}, Vector3::zero());
    // The disc is centred at (0.75, 0.5) with radii 0.25 in u and 0.5 in v, which fills u 0.5 to 1
    // and v 0 to 1 and stays clear of the tread's half.
    const Vector2 c(0.75f, 0.5f), r0(0.75f + 0.25f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)),
        r1(0.75f + 0.25f * std::cos(a1), 0.5f + 0.5f * std::sin(a1));
    // Each disc is oriented by the centre of the opposite one, because the point at its own centre
    // is in its plane and cannot tell inside from outside.
    TrianguloHaciaAfuera(*m, iz, p0 + iz, p1 + iz, c, r0, r1, de);
    TrianguloHaciaAfuera(*m, de, p0 + de, p1 + de, c, r0, r1, iz);
  }
  return m;
}

GameObject* ModeloAuto::Construir(const Forma& f) {
  GameObject* root = GameObject::Create(f.nombre);
  Transform* t = root->transform;
  auto skin = MaterialCompartido("VORSkin", kSkinBase);
  auto vidrio = MaterialCompartido("VORVidrio", kVidrioBase);
  auto goma = MaterialCompartido("Goma", kGoma);
  auto interior = MaterialCompartido("Interior", kInterior);

  auto cuerpo = Loft("Carroceria", f.carroceria);
  // The boxes join the body's mesh and so share its renderer and skin, but each of their faces
  // spans the whole texture instead of following the side projection.
  for (const Caja& c : f.piezas) AgregarCaja(*cuerpo, c.centro, c.medida);
  Parte("Carroceria", t, Vector3::zero(), cuerpo, skin);
  Parte("Vidrio", t, Vector3::zero(), Loft("Vidrio", f.vidrio), vidrio);

  auto rueda = Rueda(f.radioRueda, f.anchoRueda, 10);
  auto* mod = root->AddComponent<JXModObjetos>();
  // A wheel's height equals its radius, so it touches y = 0. trocha is the distance from the
  // centre line to one wheel: Berlina's 0.78 puts the pair 1.56 m apart.
  mod->ruedaDD = Parte("RuedaDD", t, {f.trocha, f.radioRueda, f.ejeDelantero}, rueda, goma)->transform;
  mod->ruedaDI = Parte("RuedaDI", t, {-f.trocha, f.radioRueda, f.ejeDelantero}, rueda, goma)->transform;
  mod->ruedaTD = Parte("RuedaTD", t, {f.trocha, f.radioRueda, f.ejeTrasero}, rueda, goma)->transform;
  mod->ruedaTI = Parte("RuedaTI", t, {-f.trocha, f.radioRueda, f.ejeTrasero}, rueda, goma)->transform;
  // A 28 cm racing wheel: seen from the driver's seat it fills only the bottom of the view.
  mod->volante = Parte("Volante", t, f.volante, Volante(0.14f), interior)->transform;
  GameObject* aguja = Parte("AgujaRPM", mod->volante, {0.0f, 0.06f, 0.12f}, MeshCaja("Aguja", {0.005f, 0.05f, 0.005f}),
                            MaterialCompartido("Aguja", Color(1.0f, 0.45f, 0.0f)));
  mod->agujaRPM = aguja->transform;
  // The needle starts at the low end of its range, so the dial reads sensibly before anything
  // moves it. Its position is in the steering wheel's frame.
  mod->agujaRPM->SetLocalEulerAngles({0, 0, f.agujaMin});
  mod->agujaMin = f.agujaMin;
  mod->agujaMax = f.agujaMax;

  // Brake lights: two lamps on the tail, hidden until the car brakes.
  const ModeloAuto::Seccion& cola = f.carroceria.front();
  float yLuz = cola.yBajo + (cola.yAlto - cola.yBajo) * 0.6f;
  // The minimum matters on narrow tails: Monoplaza gives 0.15 * 0.7 = 0.105, raised to 0.12, so
  // each 0.22 m lamp starts 1 cm from the centre line and the two do not overlap. Berlina gets
  // 0.525.
  float xLuz = std::max(cola.anchoAlto * 0.7f, 0.12f);
  auto luces = Mesh::Create("LucesStop");
  // With a depth of 3 cm and this offset, a lamp sticks out 2.5 cm behind the tail and sinks 0.5
  // cm into it, which keeps its rear face in front of the bodywork.
  AgregarCaja(*luces, {-xLuz, yLuz, cola.z - 0.01f}, {0.22f, 0.08f, 0.03f});
  AgregarCaja(*luces, {xLuz, yLuz, cola.z - 0.01f}, {0.22f, 0.08f, 0.03f});
  mod->lucesStop = Parte("LucesStop", t, Vector3::zero(), luces, MaterialCompartido("LucesStop", kStop));
  mod->lucesStop->SetActive(false);
  mod->sonido = f.sonido;
  return root;
}

// The list is built on the first call and lives until the program ends, so references to its
// entries stay valid. A field that a shape does not set, such as Berlina's radioRueda, keeps
// Forma's default.
const std::vector<ModeloAuto::Forma>& ModeloAuto::Formas() {
  static const std::vector<Forma> formas = [] {
    std::vector<Forma> v;
    // Touring saloon: three boxes, short rear deck, a small spoiler.
    Forma berlina;
    berlina.nombre = "Berlina";
    berlina.carroceria = {{-2.2f, 0.25f, 0.75f, 0.80f, 0.75f}, {-1.9f, 0.15f, 0.85f, 0.88f, 0.82f},
                          {1.5f, 0.15f, 0.80f, 0.88f, 0.84f}, {2.0f, 0.18f, 0.62f, 0.85f, 0.78f},
                          {2.25f, 0.25f, 0.50f, 0.75f, 0.70f}};
    berlina.vidrio = {{-1.7f, 0.84f, 0.86f, 0.80f, 0.78f}, {-1.0f, 0.84f, 1.35f, 0.80f, 0.66f},
                      {0.2f, 0.84f, 1.38f, 0.82f, 0.66f}, {1.1f, 0.82f, 0.84f, 0.84f, 0.80f}};
    berlina.piezas = {{{0, 0.98f, -2.0f}, {1.5f, 0.05f, 0.3f}}, {{0.92f, 1.0f, 0.9f}, {0.12f, 0.08f, 0.05f}},
                      {{-0.92f, 1.0f, 0.9f}, {0.12f, 0.08f, 0.05f}}};
    berlina.trocha = 0.78f;
    berlina.ejeDelantero = 1.35f;
    berlina.ejeTrasero = -1.3f;
    berlina.volante = {-0.35f, 0.95f, 0.45f};
    berlina.sonido = "event:/autos/Berlina";
    v.push_back(berlina);

    // Grand tourer: long bonnet, fastback roof and a tall rear wing.
    Forma cupe;
    cupe.nombre = "Cupe";
    cupe.carroceria = {{-2.3f, 0.2f, 0.7f, 0.9f, 0.8f}, {-1.8f, 0.12f, 0.8f, 0.98f, 0.9f},
                       {1.2f, 0.12f, 0.72f, 0.98f, 0.9f}, {2.1f, 0.15f, 0.5f, 0.92f, 0.82f},
                       {2.4f, 0.2f, 0.4f, 0.8f, 0.7f}};
    cupe.vidrio = {{-2.0f, 0.78f, 0.8f, 0.8f, 0.78f}, {-0.6f, 0.78f, 1.22f, 0.82f, 0.6f},
                   {0.3f, 0.76f, 1.24f, 0.84f, 0.6f}, {1.0f, 0.72f, 0.74f, 0.86f, 0.84f}};
    // The supports are 0.26 high around y 0.92, so they end at 1.05, exactly the underside of the
    // wing. Moving the wing means moving them too.
    cupe.piezas = {{{0, 1.08f, -2.1f}, {1.9f, 0.06f, 0.4f}},
                   {{0.6f, 0.92f, -2.05f}, {0.04f, 0.26f, 0.2f}},
                   {{-0.6f, 0.92f, -2.05f}, {0.04f, 0.26f, 0.2f}}};
    cupe.radioRueda = 0.34f;
    cupe.anchoRueda = 0.3f;
    cupe.trocha = 0.86f;
    cupe.ejeDelantero = 1.45f;
    cupe.ejeTrasero = -1.35f;
    cupe.volante = {-0.38f, 0.85f, 0.2f};
    cupe.sonido = "event:/autos/Cupe";
    v.push_back(cupe);

    // Open-wheeler: a needle nose, side pods, front and rear wings, bare wheels.
    Forma mono;
    mono.nombre = "Monoplaza";
    mono.carroceria = {{-2.0f, 0.15f, 0.6f, 0.2f, 0.15f}, {-1.2f, 0.1f, 0.75f, 0.45f, 0.35f},
                       {0.2f, 0.1f, 0.7f, 0.45f, 0.35f}, {1.2f, 0.1f, 0.45f, 0.2f, 0.15f},
                       {2.3f, 0.12f, 0.25f, 0.08f, 0.06f}};
    mono.vidrio = {{0.1f, 0.7f, 0.72f, 0.3f, 0.28f}, {0.4f, 0.7f, 0.85f, 0.3f, 0.2f}, {0.55f, 0.68f, 0.7f, 0.3f, 0.28f}};
    // The front plates cover x 0.83 to 0.85, flush with the tips of the 1.7 m wing; the rear ones
    // are centred on the tips of the 1.0 m wing. The last two boxes begin at x 0.40, inside the
    // body's 0.45, so no gap shows.
    mono.piezas = {{{0, 0.12f, 2.25f}, {1.7f, 0.04f, 0.35f}},  {{0.84f, 0.2f, 2.2f}, {0.02f, 0.2f, 0.4f}},
                   {{-0.84f, 0.2f, 2.2f}, {0.02f, 0.2f, 0.4f}}, {{0, 0.92f, -1.95f}, {1.0f, 0.05f, 0.35f}},
                   {{0.5f, 0.75f, -1.95f}, {0.02f, 0.4f, 0.4f}},  {{-0.5f, 0.75f, -1.95f}, {0.02f, 0.4f, 0.4f}},
                   {{0.55f, 0.32f, -0.2f}, {0.3f, 0.35f, 1.3f}},  {{-0.55f, 0.32f, -0.2f}, {0.3f, 0.35f, 1.3f}}};
    mono.anchoRueda = 0.35f;
    mono.trocha = 0.8f;
    mono.ejeDelantero = 1.55f;
    mono.ejeTrasero = -1.45f;
    mono.volante = {0, 0.62f, 0.35f};
    mono.sonido = "event:/autos/Monoplaza";
    v.push_back(mono);

    // Sports prototype: a low wide wedge with a bubble cockpit and a fin.
    Forma proto;
    proto.nombre = "Prototipo";
    proto.carroceria = {{-2.3f, 0.12f, 0.85f, 0.98f, 0.95f}, {-1.3f, 0.1f, 0.9f, 1.0f, 0.9f},
                        {0.0f, 0.1f, 0.62f, 1.0f, 0.9f}, {1.6f, 0.1f, 0.5f, 1.0f, 0.9f},
                        {2.4f, 0.12f, 0.28f, 0.95f, 0.85f}};
    proto.vidrio = {{-0.8f, 0.62f, 0.9f, 0.55f, 0.5f}, {-0.2f, 0.62f, 1.1f, 0.6f, 0.42f}, {0.8f, 0.6f, 0.65f, 0.6f, 0.55f}};
    // The fin spans z -2.1 to -0.9 and y 0.8 to 1.1, so its rear end runs into the wing, which
    // starts at z -2.025.
    proto.piezas = {{{0, 1.05f, -2.2f}, {1.9f, 0.05f, 0.35f}}, {{0, 0.95f, -1.5f}, {0.04f, 0.3f, 1.2f}}};
    proto.radioRueda = 0.35f;
    proto.anchoRueda = 0.32f;
    proto.trocha = 0.85f;
    proto.ejeDelantero = 1.5f;
    proto.ejeTrasero = -1.4f;
    // The steering wheel is on the +x side here, while the other shapes have it at -x or in the
    // middle.
    proto.volante = {0.3f, 0.7f, 0.1f};
    proto.sonido = "event:/autos/Prototipo";
    v.push_back(proto);

    // Old-school saloon: tall, square, chrome-less bumpers front and back.
    Forma clasico;
    clasico.nombre = "Clasico";
    clasico.carroceria = {{-2.3f, 0.3f, 0.9f, 0.82f, 0.8f}, {-2.1f, 0.25f, 0.95f, 0.84f, 0.82f},
                          {1.9f, 0.25f, 0.88f, 0.84f, 0.82f}, {2.2f, 0.3f, 0.78f, 0.82f, 0.8f}};
    clasico.vidrio = {{-1.4f, 0.95f, 1.0f, 0.80f, 0.78f}, {-1.1f, 0.95f, 1.45f, 0.80f, 0.70f},
                      {0.5f, 0.95f, 1.45f, 0.80f, 0.70f}, {1.0f, 0.93f, 0.96f, 0.82f, 0.80f}};
    // The bumpers start exactly where the body ends, at z 2.2 and -2.3, so a change to the end
    // sections has to move them as well.
    clasico.piezas = {{{0, 0.35f, 2.25f}, {1.7f, 0.12f, 0.1f}}, {{0, 0.35f, -2.35f}, {1.7f, 0.12f, 0.1f}}};
    clasico.radioRueda = 0.31f;
    clasico.anchoRueda = 0.22f;
    clasico.trocha = 0.74f;
    clasico.ejeDelantero = 1.3f;
    clasico.ejeTrasero = -1.25f;
    clasico.volante = {-0.35f, 1.0f, 0.55f};
    clasico.sonido = "event:/autos/Clasico";
    v.push_back(clasico);
    return v;
  }();
  return formas;
}
