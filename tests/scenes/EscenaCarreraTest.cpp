/*
 * Checks race scenes along the path from a track's description, through its validation and the
 * builder, to the loaded scene. Some tests compare scene keys, catalogue and templates; others
 * feed broken or extreme descriptions and expect a named problem or a build of bounded size. Two
 * more load a scene to look at what its builders receive, or to read the ground under the wheels
 * of cars dropped on it. The last tests leave the process: one runs the Python track generator,
 * the other starts the game binary, captures its standard output and parses it as JSON.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

#include "EngineFixture.h"
#include "data/RecursosFixture.h"
#include "data/BDCircuitos.h"
#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "platform/GameObject.h"
#include "platform/JsonValue.h"
#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/MeshCollider.h"
#include "scenes/ConstructorPista.h"
#include "scenes/EscenaCarrera.h"
#include "scenes/PistaDescripcion.h"

namespace {

using EscenaCarreraTest = EngineFixture;

TEST_F(EscenaCarreraTest, EveryCatalogueTrackHasARaceSceneAndATrackTemplate) {
  // Comparing vectors checks the order as well as the names, so adding, removing or moving a track
  // means changing this list too.
  EXPECT_EQ(EscenaCarrera::Claves(), (std::vector<std::string>{"Toay", "Valdemora", "PuertoAlto", "LagunaVerde",
                                                               "SierraChica", "Costanera", "Altiplano"}));
  for (const std::string& key : EscenaCarrera::Claves()) EXPECT_TRUE(SceneManager::Exists(key)) << key;
}

TEST_F(EscenaCarreraTest, TheCatalogueTracksAndTheGeneratedOnesAgree) {
  BDCircuitos bd;
  ASSERT_TRUE(BDCircuitos::Cargar(bd));
  // Keys are gathered in catalogue order, so the comparison after the loop also fails when both
  // sides hold the same tracks in a different order.
  std::vector<std::string> claves;
  for (const Circuito& c : bd.circuitos) {
    SCOPED_TRACE(c.key);
    claves.push_back(c.key);
    EXPECT_TRUE(SceneManager::Exists(c.key));
    EXPECT_TRUE(Resources::TemplateExists("Prefabs/Circuitos/" + c.key));
    PistaDescripcion d;
    ASSERT_TRUE(PistaDescripcion::Cargar(c.key, d));
    EXPECT_EQ(d.key, c.key);
    EXPECT_EQ(d.nombre, c.nombre);
    // The stated length must equal the catalogue's exactly once cast to float, while the length
    // measured on the generated line may differ by up to 0.5.
    EXPECT_EQ(d.longitud, static_cast<float>(c.longitud));
    EXPECT_NEAR(d.longitudGenerada, static_cast<float>(c.longitud), 0.5f);
  }
  EXPECT_EQ(claves, EscenaCarrera::Claves());
}

TEST_F(EscenaCarreraTest, ArmadoresReceiveTheBuiltSceneInOrder) {
  std::vector<std::string> llamadas;
  EscenaCarrera visto;
  // The higher number is registered first on purpose: the expected result, 10 before 20, then
  // shows that the number decides the order and not the registration. The scene is copied out
  // because the callback's argument is only looked at after loading has finished.
  int a = EscenaCarrera::RegistrarArmador(20, [&](EscenaCarrera& e) { llamadas.push_back("20"); visto = e; });
  int b = EscenaCarrera::RegistrarArmador(10, [&](EscenaCarrera&) { llamadas.push_back("10"); });
  bool cargada = SceneManager::LoadScene("Costanera");
  // Both callbacks capture locals by reference, and a failed ASSERT returns from the test at once.
  // Taking them off before the first assertion keeps a later scene load from calling into a dead
  // stack frame.
  EscenaCarrera::QuitarArmador(a);
  EscenaCarrera::QuitarArmador(b);
  ASSERT_TRUE(cargada);
  EXPECT_EQ(llamadas, (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(visto.key, "Costanera");
  EXPECT_EQ(visto.manager, GameObject::FindWithTag("ManagerPista"));
  EXPECT_EQ(visto.pista, GameObject::FindWithTag("Pista"));
  EXPECT_EQ(visto.anuncios, GameObject::FindWithTag("Anuncios"));
  ASSERT_NE(visto.posBoxes, nullptr);
  EXPECT_EQ(visto.posBoxes->gameObject->name, "Boxes");
  EXPECT_EQ(visto.posGrillas->childCount(), 22);
  EXPECT_EQ(visto.posLargadaMovimiento->childCount(), 22);
  EXPECT_EQ(visto.hotlap->gameObject->name, "Hotlap");
  // The size is asserted first because the indexed checks below would read past the end of a
  // shorter list. The position in the list matters: entry 0 is valid ground and entry 2 is not.
  ASSERT_EQ(visto.superficies.size(), 4u);
  EXPECT_EQ(visto.superficies[0].getNombre(), "Asfalto");
  EXPECT_FALSE(visto.superficies[0].esInvalida());
  EXPECT_TRUE(visto.superficies[2].esInvalida());
  EXPECT_TRUE(visto.climaSoleado->activeSelf());
  EXPECT_FALSE(visto.climaNublado->activeSelf());
  EXPECT_FALSE(visto.cieloSoleado.empty());
  EXPECT_GT(visto.WaypointLargada, 0);
}

TEST_F(EscenaCarreraTest, AMissingTrackDescriptionEndsTheBuildWithOneLine) {
  SceneManager::Register("PistaSinDescripcion", [] { EscenaCarrera::Construir("PistaSinDescripcion"); });
  LogCapture log;
  // Loading still reports success, since the key is registered; the missing description shows only
  // in the log and in the nearly empty scene. The two frames that follow would expose a message
  // repeated per frame.
  ASSERT_TRUE(SceneManager::LoadScene("PistaSinDescripcion"));
  Frames(2);
  EXPECT_EQ(log.Count("Pista no encontrada: Pistas/PistaSinDescripcion"), 1);
  EXPECT_EQ(GameObject::FindWithTag("Pista"), nullptr);
  EXPECT_EQ(Engine::Get().scene().roots().size(), 1u);  // only the manager object
}

TEST_F(EscenaCarreraTest, InconsistentDescriptionsAreRefused) {
  PistaDescripcion buena;
  ASSERT_TRUE(PistaDescripcion::Cargar("PuertoAlto", buena));
  EXPECT_EQ(buena.Problema(), "");
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; a case that
    // needs a capture would not convert.
    void (*dañar)(PistaDescripcion&);
  };
  // Several values sit right on a limit: waypointLargada equal to the size of fastline is one past
  // the last index, and a pit path of one node is one short of two. The wording "no es finito" is
  // also expected for 1e30 and 3e38, which a float can still hold, so it covers oversized numbers
  // as well as NaN and infinity.
  for (const Case& c : {
           Case{"línea central", [](PistaDescripcion& d) { d.bezierCentro.pop_back(); }},
           Case{"waypointLargada", [](PistaDescripcion& d) { d.waypointLargada = static_cast<int>(d.fastline.size()); }},
           Case{"idEntradaBoxes", [](PistaDescripcion& d) { d.idEntradaBoxes = -1; }},
           Case{"2 nodos", [](PistaDescripcion& d) { d.caminoBoxes.resize(1); }},
           Case{"nodo inexistente", [](PistaDescripcion& d) {
                  for (auto& v : d.volumenes)
                    if (v.tag == "VORWPLinea") v.id = 100000;
                }},
           Case{"tamaño", [](PistaDescripcion& d) { d.volumenes[0].alto = 0; }},
           Case{"4 componentes", [](PistaDescripcion& d) { d.superficies[1].colorParticulas.pop_back(); }},
           // Numbers the builder would loop or allocate on without end.
           Case{"anchoPista no es finito", [](PistaDescripcion& d) { d.anchoPista = 1e30f; }},
           Case{"anchoPista fuera de rango", [](PistaDescripcion& d) { d.anchoPista = 0.5f; }},
           Case{"muestras[7].x no es finito", [](PistaDescripcion& d) { d.muestras[7].x = std::nanf(""); }},
           Case{"bezierCentro[0].z no es finito", [](PistaDescripcion& d) { d.bezierCentro[0].z = 3e38f; }},
           Case{"fastline[3].velocidad no es finito",
                [](PistaDescripcion& d) { d.fastline[3].velocidad = std::numeric_limits<float>::infinity(); }},
           Case{"escape fuera de rango", [](PistaDescripcion& d) { d.muestras[2].escapeDer = -3.0f; }},
           Case{"barreras[0].puntos[4].x", [](PistaDescripcion& d) { d.barreras[0].puntos[4].x = -1e9f; }},
           Case{"demasiado grande", [](PistaDescripcion& d) { d.volumenes[1].largo = 1e4f; }},
       }) {
    // Each case damages a fresh copy, so one fault can't hide or cause the next.
    PistaDescripcion d = buena;
    c.dañar(d);
    // Only a fragment of the message has to match. A description wrongly accepted gives an empty
    // text, in which no fragment is found, so the case fails.
    EXPECT_NE(d.Problema().find(c.what), std::string::npos) << c.what << ": " << d.Problema();
  }
}

TEST_F(EscenaCarreraTest, AFarSampleWithinBoundsBuildsAGroundOfBoundedSize) {
  PistaDescripcion d;
  ASSERT_TRUE(PistaDescripcion::Cargar("Costanera", d));
  d.muestras[10].x = 19999.0f;
  d.muestras[10].z = -19999.0f;
  // The moved sample must pass validation, otherwise the test would say nothing about how the
  // builder copes with a far but legal point.
  ASSERT_EQ(d.Problema(), "");
  GameObject* raiz = ConstructorPista::Construir(d);
  auto* terreno = raiz->transform->Find("Suelo/Terreno")->gameObject->GetComponent<MeshCollider>();
  ASSERT_NE(terreno, nullptr);
  // One cell of slack per side, with two triangles to a cell: a limit of 100 cells would allow 2 *
  // 101 * 101 = 20402 triangles, however far apart the samples lie.
  const int lado = static_cast<int>(ConstructorPista::kCeldasTerreno) + 1;
  EXPECT_LE(terreno->triangleCount(), 2 * lado * lado);
}

using PistaRotaTest = RecursosFixture;

// A track file cut short, or holding a number out of range, is a content
// error: one line, nothing built but the manager, and the problem is there for
// the command line to report.
TEST_F(PistaRotaTest, ATrackThatCannotBeBuiltIsOneLineAndAnEmptyScene) {
  // Reads the real track from the source tree, so the broken versions differ from a good file in
  // one respect only. A file that can't be opened gives an empty string, which the size check
  // below catches.
  auto real = [] {
    std::string dir = std::string(LARGADA_SOURCE_DIR) + "/assets/Resources/Pistas/Costanera.json";
    std::ifstream f(dir, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  ASSERT_GT(real.size(), 1000u);
  std::string enorme = real;
  const std::string ancho = "\"anchoPista\": 12.0";
  // The search is for exact text, so a change in how the file writes this number stops the test
  // here; without the check, replace would throw on a position of npos.
  ASSERT_NE(enorme.find(ancho), std::string::npos);
  enorme.replace(enorme.find(ancho), ancho.size(), "\"anchoPista\": 1e30");
  struct Caso {
    const char* clave;
    std::string texto;
    const char* linea;
  };
  for (const Caso& c : {Caso{"Cortada", real.substr(0, real.size() / 2), "Pista malformada Pistas/Cortada"},
                        Caso{"Enorme", enorme, "Pista inconsistente Pistas/Enorme: el número anchoPista"}}) {
    SCOPED_TRACE(c.clave);
    Escribir(std::string("Pistas/") + c.clave, c.texto);
    const std::string problema = PistaDescripcion::ProblemaDeCarga(c.clave);
    // rfind with position 0 tests for a prefix: the message may go on with details after the
    // expected start.
    EXPECT_EQ(problema.rfind(c.linea, 0), 0u) << problema;
    LogCapture log;
    // The key is copied into the lambda as a string because the registered builder outlives this
    // pass of the loop.
    SceneManager::Register(c.clave, [k = std::string(c.clave)] { EscenaCarrera::Construir(k); });
    ASSERT_TRUE(SceneManager::LoadScene(c.clave));
    Frames(1);
    // The build has to log the same text that ProblemaDeCarga returned, so the log and the command
    // line can't drift apart.
    EXPECT_EQ(log.Count(problema), 1);
    EXPECT_EQ(GameObject::FindWithTag("Pista"), nullptr);
    EXPECT_EQ(Engine::Get().scene().roots().size(), 1u);
  }
  EXPECT_EQ(PistaDescripcion::ProblemaDeCarga("NoEsta"), "Pista no encontrada: Pistas/NoEsta");
}

TEST_F(EscenaCarreraTest, TheTrackTemplateHoldsWhatTheNewerTrackManagerLooksFor) {
  GameObject* sosten = GameObject::Create("Circuito");
  GameObject* pista = Resources::Instantiate("Prefabs/Circuitos/Toay", sosten->transform);
  ASSERT_NE(pista, nullptr);
  EXPECT_EQ(pista->transform->parent(), sosten->transform);
  EXPECT_EQ(pista->tag, "Pista");
  for (const char* ruta : {"LiveCam", "Guia", "Spawnpoints/Boxes", "Spawnpoints/Grilla", "Spawnpoints/Hotlap"})
    EXPECT_NE(pista->transform->Find(ruta), nullptr) << ruta;
  // The boxes may number more than 22, but the grid has exactly 22 places.
  EXPECT_GE(pista->transform->Find("Spawnpoints/Boxes")->childCount(), 22);
  EXPECT_EQ(pista->transform->Find("Spawnpoints/Grilla")->childCount(), 22);
  LogCapture log;
  EXPECT_EQ(Resources::Instantiate("Prefabs/Circuitos/NoExiste", sosten->transform), nullptr);
  EXPECT_EQ(log.Count("Plantilla inexistente"), 1);
}

// A car of four wheels set down at a pose, for the ground's materials.
std::vector<WheelCollider*> DejarAuto(const Transform& pose) {
  GameObject* raiz = GameObject::Create("Auto");
  raiz->transform->SetPositionAndRotation(pose.position(), pose.rotation());
  auto* rb = raiz->AddComponent<Rigidbody>();
  rb->mass = 1200.0f;
  GameObject* cuerpo = GameObject::Create("ColliderAuto", raiz->transform);
  // The box is 0.7 high and centred at 0.6, so its underside is 0.25 above the car's origin and
  // the wheels, not the box, meet the ground.
  cuerpo->transform->localPosition = {0, 0.6f, 0};
  cuerpo->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
  std::vector<WheelCollider*> ruedas;
  for (auto [nombre, x, z] : {std::tuple{"DD", 0.8f, 1.4f}, std::tuple{"DI", -0.8f, 1.4f},
                              std::tuple{"TD", 0.8f, -1.4f}, std::tuple{"TI", -0.8f, -1.4f}}) {
    GameObject* w = GameObject::Create(nombre, raiz->transform);
    w->transform->localPosition = {x, 0.4f, z};
    auto* rueda = w->AddComponent<WheelCollider>();
    // Mounted at 0.4, with 0.2 of travel and a radius of 0.33, a wheel can reach 0.13 below the
    // car's origin, so it finds ground from a pose set at ground level.
    rueda->radius = 0.33f;
    rueda->suspensionDistance = 0.2f;
    rueda->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
    ruedas.push_back(rueda);
  }
  return ruedas;
}

TEST_F(EscenaCarreraTest, WheelsOnTheGridAndOnTheGrassReportTheirSurfaces) {
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Transform* pista = GameObject::FindWithTag("Pista")->transform;
  Transform* pole = pista->Find("Spawnpoints/Grilla")->GetChild(0);
  // Toay has its pits on the left: 13 m to the right of the pole is the grass beyond the asphalt.
  GameObject* pasto = GameObject::Create("EnElPasto");
  pasto->transform->SetPositionAndRotation(pole->TransformPoint({13.0f, 0, 0}), pole->rotation());
  std::vector<WheelCollider*> enGrilla = DejarAuto(*pole);
  std::vector<WheelCollider*> enPasto = DejarAuto(*pasto->transform);
  // 60 steps of 0.02 s give the cars 1.2 s to settle on their springs before the contacts are
  // read.
  Frames(60, 0.02f);
  for (auto [ruedas, material] : {std::pair{enGrilla, "Asfalto (Instance)"}, std::pair{enPasto, "Pasto (Instance)"}})
    for (WheelCollider* r : ruedas) {
      WheelHit hit;
      ASSERT_TRUE(r->GetGroundHit(hit)) << r->gameObject->name;
      // The collider hands out its own instance of the material, whose name carries the suffix, so
      // the expected names must include it.
      EXPECT_EQ(hit.collider->material().name, material) << r->gameObject->name;
    }
}

// The committed descriptions and drawings are what the generator makes of the layouts.
TEST(GeneradorPistas, CommittedTracksAreCurrent) {
  if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "sin python3";
  // The exit status alone is the verdict, as the script's standard output is thrown away.
  std::string cmd = std::string("python3 ") + LARGADA_SOURCE_DIR + "/tools/pistas/generar_pistas.py --control >/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "corré tools/pistas/generar_pistas.py";
}

struct Corrida {
  int codigo;
  std::string salida;
};

// Runs the game through the shell with the display variables removed, so the result doesn't depend
// on a desktop session, and with its data directory under the temporary folder, away from the
// user's own. Standard error is dropped so that salida holds only what is meant to be parsed.
Corrida Correr(const std::string& args) {
  std::string dir = (std::filesystem::temp_directory_path() / "largada-tests" / "arbol").string();
  std::filesystem::create_directories(dir);
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=") + dir + " " +
                    LARGADA_BINARY + " " + args + " 2>/dev/null";
  // The code stays -1 if the process can't be started, which no normal exit status can equal.
  Corrida r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // The buffer is only a step size: blocks are appended by their length until fread returns 0, so
  // a tree larger than 65536 bytes arrives whole.
  std::array<char, 65536> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.salida.append(buf.data(), n);
  int status = pclose(p);
  // pclose returns a wait status, not the exit code: an exit with 2 has to be unpacked to compare
  // as 2. An end that is not a normal exit becomes -1.
  r.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Looks at direct children only and returns the first match, or null. The pointer leads into obj,
// so the parsed tree must outlive it; the node must have a children member, and each child a name.
const JsonValue* Hijo(const JsonValue& obj, const std::string& nombre) {
  for (const JsonValue& h : obj.Member("children")->items)
    if (h.Member("name")->text == nombre) return &h;
  return nullptr;
}

TEST(EscenaArbol, PrintsTheSceneTreeAsJson) {
  Corrida r = Correr("--headless --escena PuertoAlto --arbol");
  ASSERT_EQ(r.codigo, 0);
  JsonValue arbol;
  std::string error;
  ASSERT_TRUE(JsonValue::Parse(r.salida, arbol, error)) << error;
  EXPECT_EQ(arbol.Member("scene")->text, "PuertoAlto");
  const JsonValue* pista = nullptr;
  for (const JsonValue& raiz : arbol.Member("roots")->items)
    if (raiz.Member("tag")->text == "Pista") pista = &raiz;
  ASSERT_NE(pista, nullptr);
  const JsonValue* ia = Hijo(*pista, "IA");
  ASSERT_NE(ia, nullptr);
  const JsonValue* fast = Hijo(*ia, "Fastline");
  ASSERT_NE(fast, nullptr);
  // Any node past the first would do: at index 3 the sibling index printed must agree with the
  // place in the array, which a constant 0 would not. at() throws if the line has fewer than four
  // nodes.
  const JsonValue& nodo = fast->Member("children")->items.at(3);
  EXPECT_EQ(nodo.Member("siblingIndex")->integer, 3);
  EXPECT_EQ(nodo.Member("tag")->text, "VORWPFastline");
  EXPECT_TRUE(nodo.Member("active")->boolean);
  ASSERT_EQ(nodo.Member("position")->items.size(), 3u);
  EXPECT_NEAR(nodo.Member("position")->items[1].number, 1.0, 1e-6);
  bool conWaypoint = false;
  for (const JsonValue& c : nodo.Member("components")->items) conWaypoint |= c.text == "IAWaypoint";
  EXPECT_TRUE(conWaypoint);

  // An unknown track must give exit code 2 and leave standard output empty, so a program reading
  // the tree never gets half a document.
  Corrida mala = Correr("--headless --escena NoEsUnaPista --arbol");
  EXPECT_EQ(mala.codigo, 2);
  EXPECT_TRUE(mala.salida.empty());
}

}  // namespace
