#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ai/IAAdelantamiento.h"
#include "ai/IACheckChildWaypoint.h"
#include "ai/IAPasarID.h"
#include "ai/IAVelocidad.h"
#include "ai/IAWaypoint.h"
#include "platform/BezierPath.h"
#include "platform/BoxCollider.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "platform/RaycastHit.h"
#include "platform/Scene.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "scenes/EscenaCarrera.h"
#include "scenes/PistaDescripcion.h"
#include "scenes/PlantillasAutos.h"

namespace {

// The catalogue lengths of the tracks, metres.
const std::map<std::string, float> kLongitudes = {{"Toay", 3420},        {"Valdemora", 4180}, {"PuertoAlto", 2650},
                                                  {"LagunaVerde", 5120}, {"SierraChica", 3870}, {"Costanera", 2240},
                                                  {"Altiplano", 5850}};

constexpr float kAlturaSensor = 0.5f;  // height of a car's sensor above the ground, metres

// Points every half metre along a closed or open chain of nodes, at sensor height.
std::vector<Vector3> Recorrer(const std::vector<Vector3>& nodos, bool cerrado) {
  std::vector<Vector3> out;
  size_t tramos = cerrado ? nodos.size() : nodos.size() - 1;
  for (size_t i = 0; i < tramos; ++i) {
    Vector3 a = nodos[i], b = nodos[(i + 1) % nodos.size()];
    a.y = b.y = kAlturaSensor;
    int pasos = std::max(1, static_cast<int>(Vector3::Distance(a, b) / 0.5f));
    for (int k = 0; k < pasos; ++k) out.push_back(Vector3::Lerp(a, b, static_cast<float>(k) / pasos));
  }
  return out;
}

bool Dentro(const BoxCollider& caja, const Vector3& p) {
  Vector3 l = caja.transform()->InverseTransformPoint(p) - caja.center;
  return std::fabs(l.x) <= caja.size.x / 2 && std::fabs(l.y) <= caja.size.y / 2 && std::fabs(l.z) <= caja.size.z / 2;
}

// First index of the drive inside the volume, or -1.
int PrimerIndiceDentro(const std::vector<Vector3>& recorrido, const BoxCollider& v, int desde = 0) {
  for (int i = desde; i < static_cast<int>(recorrido.size()); ++i)
    if (Dentro(v, recorrido[i])) return i;
  return -1;
}

bool DentroDePuerta(const Transform& nodo, const Vector3& p) {
  Vector3 l = nodo.InverseTransformPoint(p);
  const Vector3 t = IAWaypoint::kTamanoPuerta;
  return std::fabs(l.x) <= t.x / 2 && std::fabs(l.y) <= t.y / 2 && std::fabs(l.z) <= t.z / 2;
}

std::vector<Vector3> Posiciones(const Transform* padre) {
  std::vector<Vector3> out;
  for (int i = 0; i < padre->childCount(); ++i) out.push_back(padre->GetChild(i)->position());
  return out;
}

class PistasTest : public EngineFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    key = GetParam();
    ASSERT_TRUE(PistaDescripcion::Cargar(key, desc));
    ASSERT_TRUE(SceneManager::LoadScene(key));
    Frames(1);
    GameObject* p = GameObject::FindWithTag("Pista");
    ASSERT_NE(p, nullptr);
    pista = p->transform;
  }
  Transform* Hijo(const char* ruta) const {
    Transform* t = pista->Find(ruta);
    EXPECT_NE(t, nullptr) << ruta;
    return t;
  }
  const BoxCollider& Volumen(const char* ruta) const {
    Transform* t = pista->Find(ruta);
    static BoxCollider vacio;
    BoxCollider* caja = t ? t->gameObject->GetComponent<BoxCollider>() : nullptr;
    if (!caja || !caja->isTrigger) {
      ADD_FAILURE() << "falta el volumen " << ruta;
      return vacio;
    }
    return *caja;
  }
  std::vector<Vector3> VueltaPorLineaDeCarrera() const { return Recorrer(Posiciones(Hijo("IA/Fastline")), true); }
  // The material of the ground a wheel's ray meets under a point.
  std::string SueloBajo(float x, float z) const {
    RaycastHit hit;
    // The ground only: the scene's manager may have parked cars on the spot.
    const int suelo = Physics::DefaultRaycastLayers & ~(1 << PlantillasAutos::kCapaAutos);
    if (!Physics::Raycast({x, 20.0f, z}, Vector3::down(), hit, 40.0f, suelo, Physics::Triggers::Ignore))
      return "";
    return hit.collider->sharedMaterialName();
  }

  std::string key;
  PistaDescripcion desc;
  Transform* pista = nullptr;
};

TEST_P(PistasTest, NamesAndTagsTheRaceCodeLooksUpAreWhereItLooks) {
  EXPECT_EQ(pista->gameObject->name, key);
  ASSERT_NE(GameObject::FindWithTag("ManagerPista"), nullptr);
  ASSERT_NE(GameObject::FindWithTag("Anuncios"), nullptr);
  // Weather set-ups at the top of the scene: sunny shown, cloudy hidden until the track manager picks.
  std::map<std::string, bool> raices;
  for (const Transform* t : Engine::Get().scene().roots()) raices[t->gameObject->name] = t->gameObject->activeSelf();
  ASSERT_EQ(raices.count("ClimaSoleado"), 1u);
  ASSERT_EQ(raices.count("ClimaNublado"), 1u);
  EXPECT_TRUE(raices["ClimaSoleado"]);
  EXPECT_FALSE(raices["ClimaNublado"]);
  for (const char* ruta : {"LiveCam", "Guia", "Spawnpoints", "Centerline", "IA", "IA/Fastline", "IA/Boxes",
                           "Spawnpoints/Hotlap", "Spawnpoints/LargadaMovimiento"})
    Hijo(ruta);
  Transform* spawn = Hijo("Spawnpoints");
  ASSERT_GE(spawn->childCount(), 2);
  EXPECT_EQ(spawn->GetChild(0)->gameObject->name, "Boxes");
  EXPECT_EQ(spawn->GetChild(1)->gameObject->name, "Grilla");
  EXPECT_GE(spawn->GetChild(0)->childCount(), 22);
  EXPECT_EQ(spawn->GetChild(1)->childCount(), 22);
  EXPECT_EQ(Hijo("Spawnpoints/LargadaMovimiento")->childCount(), 22);
  Transform* parada = Hijo("Spawnpoints/ParadaBox");
  ASSERT_NE(parada, nullptr);
  EXPECT_EQ(parada->gameObject->tag, "ParadaBox");
  // The centre line's path is the first child of "Centerline" and holds nothing but the
  // lap markers the player's lap delta lays on it.
  Transform* centro = Hijo("Centerline");
  ASSERT_GE(centro->childCount(), 1);
  EXPECT_NE(centro->GetChild(0)->gameObject->GetComponent<BezierPath>(), nullptr);
  EXPECT_EQ(centro->GetChild(0)->childCount(), 250);
  for (int i = 0; i < centro->GetChild(0)->childCount(); ++i)
    EXPECT_EQ(centro->GetChild(0)->GetChild(i)->gameObject->tag, "VORDelta");
  // Timing volumes: the exact forms the AI sensor compares, and the lower-case ones of the player's timing.
  for (const char* ruta : {"Cronometraje/VOR_Start", "Cronometraje/VOR_Sec1", "Cronometraje/VOR_Sec2",
                           "Cronometraje/VOR_PitEntry", "Cronometraje/VOR_PitExit", "IA/VORWPLinea",
                           "IA/VORWPSalidaBox", "IA/VORWPGuardarAuto"})
    Volumen(ruta);
  int offTracks = 0;
  for (int i = 0; i < Hijo("Cronometraje")->childCount(); ++i) {
    std::string n = Hijo("Cronometraje")->GetChild(i)->gameObject->name;
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.rfind("vor_offtrack", 0) == 0) ++offTracks;
  }
  EXPECT_GT(offTracks, 0);
  EXPECT_GT(Hijo("Adelantamientos")->childCount(), 0);
  for (int i = 0; i < Hijo("Adelantamientos")->childCount(); ++i)
    EXPECT_NE(Hijo("Adelantamientos")->GetChild(i)->gameObject->GetComponent<IAAdelantamiento>(), nullptr);
  // The lap-marker template.
  GameObject* delta = Resources::Instantiate("Prefabs/Objetos/Delta", Vector3::zero(), Quaternion::identity());
  ASSERT_NE(delta, nullptr);
  EXPECT_EQ(delta->tag, "VORDelta");
  ASSERT_NE(delta->GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(delta->GetComponent<BoxCollider>()->isTrigger);
  EXPECT_TRUE(Resources::TemplateExists("Prefabs/Circuitos/" + key));
}

TEST_P(PistasTest, AiPathsHaveTheirNodesTagsAndMarkers) {
  Transform* fast = Hijo("IA/Fastline");
  Transform* boxes = Hijo("IA/Boxes");
  ASSERT_EQ(fast->childCount(), static_cast<int>(desc.fastline.size()));
  ASSERT_EQ(boxes->childCount(), static_cast<int>(desc.caminoBoxes.size()));
  EXPECT_GE(fast->childCount(), 100);
  std::map<std::string, int> tags;
  int marcadores = 0;
  for (Transform* camino : {fast, boxes}) {
    const int n = camino->childCount();
    for (int i = 0; i < n; ++i) {
      GameObject* nodo = camino->GetChild(i)->gameObject;
      ++tags[nodo->tag];
      auto* wp = nodo->GetComponent<IAWaypoint>();
      ASSERT_NE(wp, nullptr);
      EXPECT_EQ(wp->WPSiguiente, camino->GetChild((i + 1) % n));
      EXPECT_EQ(wp->WPAnterior, camino->GetChild((i + n - 1) % n));
      EXPECT_EQ(nodo->GetComponent<IACheckChildWaypoint>()->orden, i);
      // Each node faces its successor, so its gate lies across the path.
      Vector3 haciaSiguiente = (wp->WPSiguiente->position() - nodo->transform->position()).normalized();
      EXPECT_GT(Vector3::Dot(nodo->transform->forward(), haciaSiguiente), 0.999f);
      if (auto* v = nodo->GetComponent<IAVelocidad>()) {
        ++marcadores;
        EXPECT_EQ(camino, fast);
        EXPECT_GT(v->velocidad, 30.0f);
        EXPECT_LT(v->velocidad, 200.0f);
      }
    }
  }
  EXPECT_EQ(tags["VORWPEntradaBox"], 1);
  EXPECT_EQ(tags["VORWPPitlaneLimitadorON"], 1);
  EXPECT_EQ(tags["VORWPPitlaneLimitadorOFF"], 1);
  EXPECT_EQ(tags["VORWPFastline"], fast->childCount() - 1);
  EXPECT_EQ(tags["VORWPPitlane"], boxes->childCount() - 2);
  EXPECT_GE(marcadores, 8);
  // The pit-entry node names a pit path node; the line and pit-exit markers name racing-line nodes.
  for (int i = 0; i < fast->childCount(); ++i) {
    GameObject* nodo = fast->GetChild(i)->gameObject;
    if (nodo->tag != "VORWPEntradaBox") continue;
    ASSERT_NE(nodo->GetComponent<IAPasarID>(), nullptr);
    int id = nodo->GetComponent<IAPasarID>()->ID;
    ASSERT_GE(id, 0);
    ASSERT_LT(id, boxes->childCount());
    // The first pit-path node lies ahead of the entry, in the entry's direction.
    EXPECT_GT(nodo->transform->InverseTransformPoint(boxes->GetChild(id)->position()).z, 0.0f);
  }
  for (const char* ruta : {"IA/VORWPLinea", "IA/VORWPSalidaBox"}) {
    Transform* m = Hijo(ruta);
    ASSERT_NE(m->gameObject->GetComponent<IAPasarID>(), nullptr);
    int id = m->gameObject->GetComponent<IAPasarID>()->ID;
    ASSERT_GE(id, 0);
    ASSERT_LT(id, fast->childCount());
    // The named node lies a little ahead of the marker; for the line it is the first one past it.
    float z = m->InverseTransformPoint(fast->GetChild(id)->position()).z;
    EXPECT_GT(z, 0.0f) << ruta;
    EXPECT_LT(z, 40.0f) << ruta;
    int prev = (id + fast->childCount() - 1) % fast->childCount();
    if (m->gameObject->name == "VORWPLinea") {
      EXPECT_LT(m->InverseTransformPoint(fast->GetChild(prev)->position()).z, 0.0f);
    }
  }
  EXPECT_EQ(Hijo("IA/VORWPGuardarAuto")->gameObject->tag, "VORWPGuardarAuto");
  EXPECT_EQ(Hijo("IA/VORWPLinea")->gameObject->tag, "VORWPLinea");
  EXPECT_EQ(Hijo("IA/VORWPSalidaBox")->gameObject->tag, "VORWPSalidaBox");
}

TEST_P(PistasTest, EveryRacingLineGateSpansTheTrackAndIsCrossedOnTheLap) {
  Transform* fast = Hijo("IA/Fastline");
  std::vector<Vector3> vuelta = VueltaPorLineaDeCarrera();
  const float medio = desc.anchoPista / 2;
  size_t cursor = 0;
  for (int i = 0; i < fast->childCount(); ++i) {
    Transform* nodo = fast->GetChild(i);
    // The cross-section nearest the node: both edges, with their run-off, lie within the gate.
    const MuestraPista* cerca = &desc.muestras[0];
    for (const MuestraPista& m : desc.muestras)
      if (std::hypot(m.x - nodo->position().x, m.z - nodo->position().z) <
          std::hypot(cerca->x - nodo->position().x, cerca->z - nodo->position().z))
        cerca = &m;
    for (float lado : {medio + cerca->escapeIzq, -(medio + cerca->escapeDer)}) {
      Vector3 borde{cerca->x + cerca->nx * lado, kAlturaSensor, cerca->z + cerca->nz * lado};
      Vector3 l = nodo->InverseTransformPoint(borde);
      EXPECT_LT(std::fabs(l.x), IAWaypoint::kTamanoPuerta.x / 2) << "nodo " << i;
      // Square to the racing line, which cuts across the track through a chicane: at most ~27° off square.
      EXPECT_LT(std::fabs(l.z), 0.5f * std::fabs(l.x) + 3.0f) << "nodo " << i << ": la puerta no cruza la pista";
    }
    // The lap crosses the gates in node order.
    bool cruzada = false;
    for (; cursor < vuelta.size(); ++cursor)
      if (DentroDePuerta(*nodo, vuelta[cursor])) {
        cruzada = true;
        break;
      }
    EXPECT_TRUE(cruzada) << "nodo " << i;
  }
}

TEST_P(PistasTest, TheRacingLineCrossesTheTimingVolumesInOrderAndStaysOnTrack) {
  std::vector<Vector3> vuelta = VueltaPorLineaDeCarrera();
  int sec1 = PrimerIndiceDentro(vuelta, Volumen("Cronometraje/VOR_Sec1"));
  int sec2 = PrimerIndiceDentro(vuelta, Volumen("Cronometraje/VOR_Sec2"));
  // Node 0 is the first past the line: the line itself comes at the end of the lap.
  int linea = PrimerIndiceDentro(vuelta, Volumen("Cronometraje/VOR_Start"), sec2 > 0 ? sec2 : 0);
  int lineaIA = PrimerIndiceDentro(vuelta, Volumen("IA/VORWPLinea"), sec2 > 0 ? sec2 : 0);
  ASSERT_GT(sec1, 0);
  EXPECT_GT(sec2, sec1);
  EXPECT_GT(linea, sec2);
  EXPECT_GT(lineaIA, sec2);
  for (int i = 0; i < Hijo("Adelantamientos")->childCount(); ++i)
    EXPECT_GE(PrimerIndiceDentro(vuelta, *Hijo("Adelantamientos")->GetChild(i)->gameObject->GetComponent<BoxCollider>()),
              0);
  // A car on the racing line never touches an off-track zone or the pit volumes.
  Transform* crono = Hijo("Cronometraje");
  for (int i = 0; i < crono->childCount(); ++i) {
    GameObject* v = crono->GetChild(i)->gameObject;
    if (v->name.rfind("VOR_OffTrack", 0) == 0 || v->name.rfind("VOR_Pit", 0) == 0) {
      EXPECT_EQ(PrimerIndiceDentro(vuelta, *v->GetComponent<BoxCollider>()), -1) << v->name;
    }
  }
  EXPECT_EQ(PrimerIndiceDentro(vuelta, Volumen("IA/VORWPGuardarAuto")), -1);
  EXPECT_EQ(PrimerIndiceDentro(vuelta, Volumen("Spawnpoints/ParadaBox")), -1);
  // And it stays on the track's own surfaces.
  for (size_t i = 0; i < vuelta.size(); i += 10) {
    std::string s = SueloBajo(vuelta[i].x, vuelta[i].z);
    ASSERT_TRUE(s == "Asfalto" || s == "Piano") << "a " << i / 2 << " m: " << s;
  }
}

TEST_P(PistasTest, APitStopDrivesThroughEveryPitVolume) {
  // From the pit-entry node of the racing line onto the pit path at its entry
  // id, round to node 0 past the boxes and on to the exit.
  Transform* fast = Hijo("IA/Fastline");
  Transform* boxes = Hijo("IA/Boxes");
  int entrada = -1;
  for (int i = 0; i < fast->childCount(); ++i)
    if (fast->GetChild(i)->gameObject->tag == "VORWPEntradaBox") entrada = i;
  ASSERT_GE(entrada, 0);
  std::vector<Vector3> nodos = {fast->GetChild(entrada)->position()};
  const int n = boxes->childCount();
  for (int k = 0; k < n; ++k) nodos.push_back(boxes->GetChild((desc.idEntradaBoxes + k) % n)->position());
  std::vector<Vector3> visita = Recorrer(nodos, false);
  int pitEntry = PrimerIndiceDentro(visita, Volumen("Cronometraje/VOR_PitEntry"));
  int limitadorOn = -1, limitadorOff = -1;
  for (size_t i = 0; i < visita.size() && (limitadorOn < 0 || limitadorOff < 0); ++i)
    for (int k = 0; k < n; ++k) {
      Transform* nodo = boxes->GetChild(k);
      if (!DentroDePuerta(*nodo, visita[i])) continue;
      if (limitadorOn < 0 && nodo->gameObject->tag == "VORWPPitlaneLimitadorON") limitadorOn = static_cast<int>(i);
      if (limitadorOff < 0 && nodo->gameObject->tag == "VORWPPitlaneLimitadorOFF") limitadorOff = static_cast<int>(i);
    }
  int linea = PrimerIndiceDentro(visita, Volumen("Cronometraje/VOR_Start"));
  int guardar = PrimerIndiceDentro(visita, Volumen("IA/VORWPGuardarAuto"));
  int pitExit = PrimerIndiceDentro(visita, Volumen("Cronometraje/VOR_PitExit"));
  int salida = PrimerIndiceDentro(visita, Volumen("IA/VORWPSalidaBox"));
  ASSERT_GE(pitEntry, 0);
  EXPECT_GT(limitadorOn, pitEntry - 200);
  EXPECT_GT(linea, pitEntry);   // the line reaches across the pit lane: a lap through the pits counts
  EXPECT_GT(guardar, linea);
  EXPECT_GT(limitadorOff, guardar);
  EXPECT_GT(pitExit, guardar);
  EXPECT_GT(salida, pitExit);
  // The pit-stop box stands on a pit box where no car is spawned (a field has 22 cars at most).
  Transform* posBoxes = Hijo("Spawnpoints/Boxes");
  const BoxCollider& parada = Volumen("Spawnpoints/ParadaBox");
  for (int i = 0; i < posBoxes->childCount(); ++i)
    EXPECT_EQ(Dentro(parada, posBoxes->GetChild(i)->position()), i == posBoxes->childCount() - 1) << "box " << i;
}

TEST_P(PistasTest, CentreLineStartsAtTheLineAndRunsAgainstTheRacingDirection) {
  auto* camino = Hijo("Centerline")->GetChild(0)->gameObject->GetComponent<BezierPath>();
  ASSERT_NE(camino, nullptr);
  EXPECT_NEAR(camino->length(), kLongitudes.at(key), 0.002f * kLongitudes.at(key));
  EXPECT_NEAR(desc.longitudGenerada, kLongitudes.at(key), 0.5f);
  const BoxCollider& linea = Volumen("Cronometraje/VOR_Start");
  EXPECT_TRUE(Dentro(linea, camino->GetPointAtTime(0.0f) + Vector3{0, kAlturaSensor - 1.0f, 0}));
  Vector3 adelante = linea.transform()->forward();  // the line faces the racing direction
  EXPECT_LT(Vector3::Dot(camino->GetDirectionAtTime(0.0f), adelante), -0.99f);
  // Lap markers laid as the lap delta lays them come out in racing order.
  std::vector<Vector3> marcadores;
  for (int i = 0; i < 250; ++i) marcadores.push_back(camino->GetPointAtTime(250.0f - static_cast<float>(i) / 250.0f));
  Vector3 m1 = linea.transform()->InverseTransformPoint(marcadores[1]);
  EXPECT_GT(m1.z, 5.0f);  // marker 1 lies past the line
  // Instantiated from the template and turned to the next one, every marker is crossed on the lap, in index order.
  Transform* padre = camino->transform();
  for (int i = 0; i < 250 && padre->childCount() < 250; ++i) {  // the lap delta may have laid them already
    GameObject* m = Resources::Instantiate("Prefabs/Objetos/Delta", marcadores[i], Quaternion::identity(), padre);
    ASSERT_NE(m, nullptr);
  }
  for (int i = 0; i < 250; ++i) padre->GetChild(i)->LookAt(*padre->GetChild((i + 1) % 250));
  std::vector<Vector3> vuelta = VueltaPorLineaDeCarrera();
  std::vector<Vector3> antes(vuelta.end() - 40, vuelta.end());  // start just before the line
  vuelta.insert(vuelta.begin(), antes.begin(), antes.end());
  int desde = 0;
  for (int i = 0; i < 250; ++i) {
    int j = PrimerIndiceDentro(vuelta, *padre->GetChild(i)->gameObject->GetComponent<BoxCollider>(), desde);
    ASSERT_GE(j, 0) << "marcador " << i;
    desde = j;
  }
}

TEST_P(PistasTest, SpawnSlotsStandApartOnAsphaltWhereTheRaceNeedsThem) {
  const BoxCollider& linea = Volumen("Cronometraje/VOR_Start");
  const BoxCollider& sec2 = Volumen("Cronometraje/VOR_Sec2");
  const BoxCollider& sec1 = Volumen("Cronometraje/VOR_Sec1");
  Transform* fast = Hijo("IA/Fastline");
  struct Grupo {
    const char* ruta;
    bool pasadaLaLinea;
  };
  for (Grupo g : {Grupo{"Spawnpoints/Boxes", false}, Grupo{"Spawnpoints/Grilla", true},
                  Grupo{"Spawnpoints/LargadaMovimiento", true}}) {
    SCOPED_TRACE(g.ruta);
    Transform* padre = Hijo(g.ruta);
    for (int i = 0; i < padre->childCount(); ++i) {
      Transform* a = padre->GetChild(i);
      // A car's footprint (4.6 x 2 m) on asphalt, corners included.
      for (Vector3 esquina : {Vector3{0, 0, 0}, Vector3{1, 0, 2.3f}, Vector3{-1, 0, 2.3f}, Vector3{1, 0, -2.3f},
                              Vector3{-1, 0, -2.3f}}) {
        Vector3 p = a->TransformPoint(esquina);
        EXPECT_EQ(SueloBajo(p.x, p.z), "Asfalto") << a->gameObject->name;
      }
      for (int j = i + 1; j < padre->childCount(); ++j) {
        Vector3 l = a->InverseTransformPoint(padre->GetChild(j)->position());
        EXPECT_TRUE(std::fabs(l.x) >= 2.5f || std::fabs(l.z) >= 5.5f) << a->gameObject->name << " pisa "
                                                                          << padre->GetChild(j)->gameObject->name;
      }
      if (g.pasadaLaLinea) {
        // Past the line in the racing direction, before sector 1.
        EXPECT_LT(a->InverseTransformPoint(linea.transform()->position()).z, 0.0f) << a->gameObject->name;
        EXPECT_GT(a->InverseTransformPoint(sec1.transform()->position()).z, 0.0f) << a->gameObject->name;
        // The line's AI start node stands ahead of every slot.
        EXPECT_GT(a->InverseTransformPoint(fast->GetChild(desc.waypointLargada)->position()).z, 0.0f);
      }
    }
  }
  // The track manager's start node is the first racing-line node ahead of the grid.
  Transform* pole = Hijo("Spawnpoints/Grilla")->GetChild(0);
  int anterior = (desc.waypointLargada + fast->childCount() - 1) % fast->childCount();
  EXPECT_LT(pole->InverseTransformPoint(fast->GetChild(anterior)->position()).z, 0.0f);
  // The qualifying pose lies between sector 2 and the line, facing the line.
  Transform* hotlap = Hijo("Spawnpoints/Hotlap");
  std::vector<Vector3> vuelta = VueltaPorLineaDeCarrera();
  int iSec2 = PrimerIndiceDentro(vuelta, sec2);
  int iHot = 0;
  for (int i = 0; i < static_cast<int>(vuelta.size()); ++i)
    if (Vector3::Distance(vuelta[i], hotlap->position()) < Vector3::Distance(vuelta[iHot], hotlap->position())) iHot = i;
  int iLinea = PrimerIndiceDentro(vuelta, linea, iSec2);
  EXPECT_LT(iSec2, iHot);
  EXPECT_LT(iHot, iLinea);
  EXPECT_GT(Vector3::Dot(hotlap->forward(), (vuelta[iHot + 4] - vuelta[iHot]).normalized()), 0.95f);
  EXPECT_EQ(SueloBajo(hotlap->position().x, hotlap->position().z), "Asfalto");
}

TEST_P(PistasTest, TheSurfaceTableCoversEveryGroundMaterial) {
  std::map<std::string, bool> validez;
  for (const SuperficieDescripcion& s : desc.superficies) validez[s.nombre] = s.valido;
  EXPECT_TRUE(validez.at("Asfalto"));
  EXPECT_TRUE(validez.at("Piano"));
  EXPECT_FALSE(validez.at("Pasto"));
  EXPECT_FALSE(validez.at("Grava"));
  Transform* suelo = Hijo("Suelo");
  EXPECT_EQ(suelo->childCount(), 6);
  for (int i = 0; i < suelo->childCount(); ++i) {
    auto* m = suelo->GetChild(i)->gameObject->GetComponent<MeshCollider>();
    ASSERT_NE(m, nullptr);
    // The surface code finds its row by the run-time material name.
    EXPECT_EQ(validez.count(m->sharedMaterialName()), 1u) << m->sharedMaterialName();
    EXPECT_EQ(m->material().name, m->sharedMaterialName() + " (Instance)");
    EXPECT_GT(m->triangleCount(), 0) << suelo->GetChild(i)->gameObject->name;
  }
  // Kerbs and gravel are where the description puts them (looked at between two cross-sections that agree).
  int conPiano = 0, conGrava = 0;
  const float medio = desc.anchoPista / 2;
  for (size_t i = 0; i + 1 < desc.muestras.size(); ++i) {
    const MuestraPista& a = desc.muestras[i];
    const MuestraPista& b = desc.muestras[i + 1];
    const float x = (a.x + b.x) / 2, z = (a.z + b.z) / 2, nx = (a.nx + b.nx) / 2, nz = (a.nz + b.nz) / 2;
    if (a.pianoIzq && conPiano++ % 20 == 0) {
      EXPECT_EQ(SueloBajo(x + nx * (medio + 0.7f), z + nz * (medio + 0.7f)), "Piano") << a.s;
    }
    float dentro = medio + std::min(a.escapeDer, b.escapeDer) - 1.0f;
    if (a.gravaDer && std::min(a.escapeDer, b.escapeDer) > 6 && conGrava++ % 20 == 0) {
      EXPECT_EQ(SueloBajo(x - nx * dentro, z - nz * dentro), "Grava") << a.s;
    }
  }
  EXPECT_GT(conPiano, 0);
  // Beyond the run-off there is still ground, off track.
  const MuestraPista& m0 = desc.muestras[0];
  EXPECT_EQ(SueloBajo(m0.x + m0.nx * 100, m0.z + m0.nz * 100), "Pasto");
}

// A car sensor, driven along the racing line by the physics world, and what it met.
class SensorDePrueba : public Component {
 public:
  std::vector<GameObject*> tocados;
  void OnTriggerEnter(Collider& otro) override { tocados.push_back(otro.gameObject); }
};

TEST_P(PistasTest, ACarSensorDrivingTheRacingLineMeetsEveryGateAndLineInOrder) {
  // Lap markers as the lap delta lays them.
  auto* camino = Hijo("Centerline")->GetChild(0)->gameObject->GetComponent<BezierPath>();
  Transform* padre = camino->transform();
  for (int i = 0; i < 250 && padre->childCount() < 250; ++i)  // the lap delta may have laid them already
    Resources::Instantiate("Prefabs/Objetos/Delta", camino->GetPointAtTime(250.0f - static_cast<float>(i) / 250.0f),
                           Quaternion::identity(), padre);
  for (int i = 0; i < 250; ++i) padre->GetChild(i)->LookAt(*padre->GetChild((i + 1) % 250));

  std::vector<Vector3> vuelta = VueltaPorLineaDeCarrera();
  std::vector<Vector3> antes(vuelta.end() - 26, vuelta.end());  // start a few metres before the line
  vuelta.insert(vuelta.begin(), antes.begin(), antes.end());
  GameObject* autoIA = GameObject::Create("Sensor");
  autoIA->transform->SetPosition(vuelta[0]);
  auto* rb = autoIA->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* caja = autoIA->AddComponent<BoxCollider>();
  caja->size = {2.0f, 1.0f, 4.5f};
  caja->isTrigger = true;
  auto* sensor = autoIA->AddComponent<SensorDePrueba>();
  // 50 m/s: one metre per physics step, two drive points.
  for (size_t i = 2; i < vuelta.size(); i += 2) {
    rb->MovePosition(vuelta[i]);
    rb->MoveRotation(Quaternion::LookRotation(vuelta[i] - vuelta[i - 2]));
    Frames(1, 0.02f);
  }
  auto primero = [&](const std::string& nombre, Transform* padreX, size_t desde) -> long {
    for (size_t k = desde; k < sensor->tocados.size(); ++k)
      if (sensor->tocados[k]->name == nombre && (!padreX || sensor->tocados[k]->transform->parent() == padreX))
        return static_cast<long>(k);
    return -1;
  };
  long inicio = primero("VOR_Start", nullptr, 0);
  ASSERT_GE(inicio, 0);
  long s1 = primero("VOR_Sec1", nullptr, inicio);
  long s2 = primero("VOR_Sec2", nullptr, inicio);
  long fin = primero("VOR_Start", nullptr, inicio + 1);
  EXPECT_GT(s1, inicio);
  EXPECT_GT(s2, s1);
  EXPECT_GT(fin, s2);
  EXPECT_GE(primero("VORWPLinea", nullptr, 0), 0);
  // Every racing-line gate and every lap marker, each after the one before.
  Transform* fast = Hijo("IA/Fastline");
  long k = inicio;
  for (int i = 0; i < fast->childCount(); ++i) {
    k = primero(fast->GetChild(i)->gameObject->name, fast, static_cast<size_t>(k));
    ASSERT_GE(k, 0) << "nodo " << i;
  }
  k = 0;
  for (int i = 0; i < 250; ++i) {
    k = primero("Delta", nullptr, static_cast<size_t>(k));
    ASSERT_GE(k, 0) << "marcador " << i;
    EXPECT_EQ(sensor->tocados[k]->transform->GetSiblingIndex(), i);
    ++k;
  }
  for (GameObject* o : sensor->tocados) {
    EXPECT_NE(o->name.rfind("VOR_OffTrack", 0), 0u) << o->name;
    EXPECT_NE(o->name.rfind("VOR_Pit", 0), 0u) << o->name;
    EXPECT_NE(o->name, "ParadaBox");
  }
}

INSTANTIATE_TEST_SUITE_P(Pistas, PistasTest, ::testing::ValuesIn(EscenaCarrera::Claves()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
