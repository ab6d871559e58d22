/*
 * Registers, during static initialization, one race scene and one track template for each
 * catalogue key, plus the "Delta" template. When a race scene opens, its key leads to a
 * description, the description to a track tree, and the transforms found in that tree fill an
 * EscenaCarrera. That object then passes by reference through the registered armadores, so later
 * ones see what earlier ones set. The start lights come last, on an object that this code looks up
 * under the manager but does not create.
 */
#include "scenes/EscenaCarrera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "scenes/ConstructorPista.h"
#include "scenes/PistaDescripcion.h"
#include "platform/BoxCollider.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "scenes/ModeloAuto.h"

namespace {

struct ArmadorOrdenado {
  int orden;
  int handle;
  EscenaCarrera::Armador armador;
};

// A function-local static exists from its first use, so static initializers in other source files
// can register armadores whatever order they run in.
std::vector<ArmadorOrdenado>& Armadores() {
  static std::vector<ArmadorOrdenado> lista;
  return lista;
}

GameObject* ConstruirPlantillaPista(const std::string& key) {
  PistaDescripcion d;
  if (!PistaDescripcion::Cargar(key, d)) return nullptr;
  return ConstructorPista::Construir(d);
}

// The lap marker laid along the centre line: a thin trigger across the track.
GameObject* ConstruirDelta() {
  GameObject* delta = GameObject::Create("Delta");
  delta->tag = "VORDelta";
  delta->layer = ConstructorPista::kCapaVolumenes;
  auto* caja = delta->AddComponent<BoxCollider>();
  caja->size = {40.0f, 8.0f, 1.0f};
  caja->isTrigger = true;
  return delta;
}

// Hangs the start lights on the gantry; a light with nothing to draw gets a red lamp, shown while lit.
void ColgarSemaforo(const EscenaCarrera& escena) {
  // posSemaforo is null when the track has no Escenografia/Portico/Luces; the lights then stay
  // where they are.
  if (!escena.posSemaforo || !escena.manager) return;
  Transform* luces = escena.manager->transform->Find("Semaforo");
  if (!luces) return;
  luces->SetPositionAndRotation(escena.posSemaforo->position(), escena.posSemaforo->rotation());
  static const std::shared_ptr<Mesh> lampara = [] {
    auto m = Mesh::Create("LuzRoja");
    const Vector3 a{-0.3f, -0.3f, 0.62f}, b{0.3f, -0.3f, 0.62f}, c{0.3f, 0.3f, 0.62f}, d{-0.3f, 0.3f, 0.62f};
    m->AddQuad(a, b, c, d, {0, 0}, {1, 0}, {1, 1}, {0, 1});  // facing the grid (local +z)
    return m;
  }();
  for (int i = 0; i < luces->childCount(); ++i) {
    GameObject* luz = luces->GetChild(i)->gameObject;
    // A light that already has a renderer keeps its own look; the bare ones share one static mesh
    // and one material.
    if (luz->GetComponent<MeshRenderer>()) continue;
    auto* r = luz->AddComponent<MeshRenderer>();
    r->mesh = lampara;
    r->sharedMaterials = {ModeloAuto::MaterialCompartido("LuzRoja", Color(1.0f, 0.05f, 0.02f))};
  }
}

// Every track of the catalogue has a race scene named by its key and a track
// template for scenes that instantiate their track.
struct Registro {
  Registro() {
    for (const std::string& key : EscenaCarrera::Claves()) {
      // The callback holds its own copy of the key, because it runs when the scene opens and not
      // inside this loop.
      SceneManager::Register(key, [key] { EscenaCarrera::Construir(key); });
      Resources::RegisterTemplate("Prefabs/Circuitos/" + key, [key] { return ConstruirPlantillaPista(key); });
    }
    Resources::RegisterTemplate("Prefabs/Objetos/Delta", ConstruirDelta);
  }
};
Registro registro;

}  // namespace

const std::vector<std::string>& EscenaCarrera::Claves() {
  static const std::vector<std::string> claves = {"Toay",        "Valdemora", "PuertoAlto", "LagunaVerde",
                                                  "SierraChica", "Costanera", "Altiplano"};
  return claves;
}

int EscenaCarrera::RegistrarArmador(int orden, Armador armador) {
  static int siguiente = 1;
  auto& lista = Armadores();
  // upper_bound finds the first entry with a larger orden, so equal ones keep registration order:
  // with 10, 20, 20 in the list, a new 10 goes in at index 1 and a new 20 at index 3.
  auto pos = std::upper_bound(lista.begin(), lista.end(), orden,
                              [](int o, const ArmadorOrdenado& a) { return o < a.orden; });
  const int handle = siguiente++;
  lista.insert(pos, ArmadorOrdenado{orden, handle, std::move(armador)});
  return handle;
}

void EscenaCarrera::QuitarArmador(int handle) {
  auto& lista = Armadores();
  // An unknown or already removed handle matches nothing and leaves the list as it was.
  lista.erase(std::remove_if(lista.begin(), lista.end(), [handle](const ArmadorOrdenado& a) { return a.handle == handle; }),
              lista.end());
}

void EscenaCarrera::Construir(std::string_view key) {
  EscenaCarrera escena;
  escena.key = std::string(key);
  escena.manager = GameObject::Create("ManagerPista");
  escena.manager->tag = "ManagerPista";

  PistaDescripcion d;
  // Leaving here also skips the armadores, so none of them has to cope with a null pista.
  if (!PistaDescripcion::Cargar(key, d)) return;

  escena.anuncios = GameObject::Create("Anuncios");
  escena.anuncios->tag = "Anuncios";
  escena.climaSoleado = GameObject::Create("ClimaSoleado");
  GameObject::Create("Sol", escena.climaSoleado->transform)
      ->transform->SetRotation(Quaternion::Euler(50.0f, 30.0f, 0.0f));
  escena.climaNublado = GameObject::Create("ClimaNublado");
  GameObject::Create("Sol", escena.climaNublado->transform)
      ->transform->SetRotation(Quaternion::Euler(70.0f, 30.0f, 0.0f));
  escena.climaNublado->SetActive(false);
  escena.cieloSoleado = "Cielos/Soleado";
  escena.cieloNublado = "Cielos/Nublado";

  escena.pista = ConstructorPista::Construir(d);
  // "Spawnpoints" has to exist in the tree, since the lookups below go through it without a check.
  Transform* spawn = escena.pista->transform->Find("Spawnpoints");
  escena.posBoxes = spawn->Find("Boxes");
  escena.posGrillas = spawn->Find("Grilla");
  escena.posLargadaMovimiento = spawn->Find("LargadaMovimiento");
  escena.hotlap = spawn->Find("Hotlap");
  escena.superficies = ConstructorPista::Superficies(d);
  escena.WaypointLargada = d.waypointLargada;
  escena.posSemaforo = escena.pista->transform->Find("Escenografia/Portico/Luces");

  // An armador must not register or remove others from inside this loop, as changing the vector
  // invalidates the iteration. Empty functions are skipped because calling one throws.
  for (const ArmadorOrdenado& a : Armadores())
    if (a.armador) a.armador(escena);
  ColgarSemaforo(escena);
}
