/*
 * Loads a race scene under different stored choices and checks which cars the manager spawns,
 * where they stand, how fast they move and how they are re-gridded between sessions. The choices
 * travel through the Claves keys, so a test writes them before the scene loads. The fixture then
 * loads the scene, runs one frame and hands back the manager, whose public lists and poses are
 * compared. The player's car comes last in the spawn list, which is why tests reach it with
 * back(). Tests that need a special car list swap the resource folder before loading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestFolders.h"
#include "ai/IAIdentidad.h"
#include "career/Campeonato.h"
#include "data/BDAutos.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/RenderSettings.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "race/JXManagerPista.h"
#include "race/JXSemaforo.h"
#include "race/JXResultados.h"
#include "race/ManagerSesionORLU.h"

namespace fs = std::filesystem;

namespace {
// A real race scene ("Toay") built from the shipped content, started with the
// choices each test stores first.
class ManagerPistaEscena : public EngineFixture {
 protected:
  // The assets folder is set through a static call and would carry over into later tests, so it
  // goes back before the base class tears the engine down.
  void TearDown() override {
    if (!assetsOriginal.empty()) Resources::SetAssetsFolder(assetsOriginal);
    EngineFixture::TearDown();
  }
  // Returns null when no object carries the tag or the component is absent. A failed load is
  // recorded without stopping here, so callers assert on the pointer before using it.
  JXManagerPista* Cargar(const char* escena = "Toay") {
    EXPECT_TRUE(SceneManager::LoadScene(escena));
    // The field is spawned during this frame, not inside LoadScene. A test that has to alter the
    // scene before the spawn must load it by hand and run the frame itself.
    Frames(1);
    GameObject* manager = GameObject::FindWithTag("ManagerPista");
    return manager ? manager->GetComponent<JXManagerPista>() : nullptr;
  }
  // The session sequencer the scene builder put on the manager object.
  ManagerSesionORLU* Sesiones(JXManagerPista* m) {
    // An ASSERT macro needs a function returning void, so this check records the failure and the
    // null pointer still reaches the caller.
    EXPECT_NE(m->managerSesiones, nullptr);
    return m->managerSesiones;
  }
  static std::string Id(GameObject* o) { return o->GetComponent<IAIdentidad>()->GetID(); }
  // Compares within small tolerances, 0.001 in position and 0.1 in angle, because poses pass
  // through floating-point transforms. The car's name is added to the message so a failure inside
  // a loop shows which one was off.
  static void EsperarEnPose(GameObject* o, const JXManagerPista::Pose& p) {
    EXPECT_NEAR(Vector3::Distance(o->transform->position(), p.position), 0.0f, 1e-3f) << o->name;
    EXPECT_NEAR(Quaternion::Angle(o->transform->rotation(), p.rotation), 0.0f, 0.1f) << o->name;
  }
  // Serves the shipped resources with one extra category "Prueba" whose car
  // list is given, so a test can shape the field.
  void CategoriaDePrueba(const std::string& autosJson) {
    // Must be read before the folder is switched below. Call this at most once per test: a second
    // call would record the temporary folder as the original.
    assetsOriginal = Resources::assetsFolder();
    const fs::path raiz = TestFolders::Fresh("recursos");
    const fs::path real = fs::path(assetsOriginal) / "Resources";
    // Json and Autos are made as real directories because files are written into them. Through a
    // linked directory those writes would land in the shipped content.
    fs::create_directories(raiz / "Resources" / "Json" / "Autos");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "Json") fs::create_directory_symlink(e.path(), raiz / "Resources" / e.path().filename());
    // Two entries are held back from linking: the category list, which is rewritten below, and
    // Autos, which is left with Prueba.json as its single list.
    for (const auto& e : fs::directory_iterator(real / "Json"))
      if (e.path().filename() != "Autos" && e.path().filename() != "VORCategorias.json")
        fs::create_symlink(e.path(), raiz / "Resources" / "Json" / e.path().filename());
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the resource folder is switched.
    std::ofstream(raiz / "Resources" / "Json" / "Autos" / "Prueba.json") << autosJson;
    std::ofstream(raiz / "Resources" / "Json" / "VORCategorias.json")
        << R"({"categorias":[{"categoria":"Prueba","largadaMovimiento":false,"cantidadSeries":1,"json":"Prueba"}]})";
    Resources::SetAssetsFolder(raiz.string());
    Claves::IDCategoria.Guardar("Prueba");
  }
  // Builds a list of n cars with ids P0, P1 and so on, except that index jugadorEn gets the
  // player's car id. Lista(4, 0) gives 115QX2023, P1, P2, P3 with numbers 1 to 4. An index outside
  // the list leaves the player's car out.
  static std::string Lista(int n, int jugadorEn) {
    std::string s = R"({"autos":[)";
    for (int i = 0; i < n; ++i) {
      std::string id = i == jugadorEn ? "115QX2023" : "P" + std::to_string(i);
      // The comma goes before each entry but the first, so the array has no trailing comma. The
      // explicit std::string is needed because two string literals can't be joined with +.
      s += (i ? "," : "") + std::string(R"({"marca":"M","nombre":"Piloto )") + std::to_string(i) + R"(","numero":")" +
           std::to_string(i + 1) + R"(","paint":"x","id":")" + id + R"(","prefab":"Q"})";
    }
    return s + "]}";
  }
  // Stays empty unless CategoriaDePrueba ran, which is how TearDown knows whether there is a
  // folder to restore.
  std::string assetsOriginal;
};
}  // namespace

TEST_F(ManagerPistaEscena, WeekendQualifyingPutsTheFieldInTheBoxesAndThePlayerOnTheFlyingLap) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  Claves::NombreJugador.Guardar("Ana");
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getTipoDeSesion(), TipoSesion::Clasificacion);
  // Ten AI cars at indexes 0 to 9 plus the player at index 10. The loop below relies on AI cars
  // and boxes sharing the same index.
  ASSERT_EQ(m->autosCargadosObj.size(), 11u);
  ASSERT_GE(m->boxes.size(), 11u);
  for (int i = 0; i < 10; ++i) {
    GameObject* ia = m->autosCargadosObj[static_cast<size_t>(i)];
    EXPECT_EQ(ia->tag, "AutoIA");
    EsperarEnPose(ia, m->boxes[static_cast<size_t>(i)]);
  }
  GameObject* jugador = m->autosCargadosObj.back();
  EXPECT_EQ(jugador->tag, "AutoPlayer");
  EsperarEnPose(jugador, {m->hotlap->transform->position(), m->hotlap->transform->rotation()});
  auto* ident = jugador->GetComponent<IAIdentidad>();
  EXPECT_EQ(ident->GetID(), "Jugador");
  EXPECT_EQ(ident->GetNombre(), "Ana");
  EXPECT_EQ(ident->GetNumero(), "115");
  const Vector3 v = jugador->GetComponent<Rigidbody>()->velocity();
  // Comparing whole vectors checks direction as well as speed: 12.5 sideways would fail. The
  // parked AI car on the next line must be exactly still.
  EXPECT_NEAR(Vector3::Distance(v, jugador->transform->forward() * 12.5f), 0.0f, 1e-3f);
  EXPECT_EQ(m->autosCargadosObj[0]->GetComponent<Rigidbody>()->velocity(), Vector3::zero());

  // The field never repeats the player's car, nor any car twice.
  std::set<std::string> ids;
  for (const Auto& a : m->autosEnpista) {
    EXPECT_NE(a.id, "115QX2023");
    // insert reports false in second when the id is already in the set, so a car drawn twice fails
    // here with its id in the message.
    EXPECT_TRUE(ids.insert(a.id).second) << a.id;
  }
  EXPECT_EQ(m->autosEnpista.size(), 10u);
  // Eleven cars leave the pool: the ten drawn for the field and the player's own, which is removed
  // without appearing in autosEnpista.
  EXPECT_EQ(m->autosDisponibles.size(), m->autosTotales.size() - 11);
  // Every car registered with the classification before its first frame.
  EXPECT_EQ(GameObject::FindWithTag("ManagerPista")->GetComponent<JXResultados>()->Autos.size(), 11u);
}

TEST_F(ManagerPistaEscena, RollingStartFinalLinesTheFieldUpOnTheRollingSlots) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);
  Claves::OpcionesCantidadAutos.Guardar(1);
  Claves::IDCategoria.Guardar("TP2023");
  BDAutos tp;
  ASSERT_TRUE(BDAutos::Cargar("TP2023", tp));
  // The player's car is taken from the category's own list so that it belongs to the field being
  // raced. at() throws if the list has fewer than two cars, instead of reading past its end.
  Claves::IDAutoPlayer.Guardar(tp.autos.at(1).id);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->getLargadaMovimiento());
  EXPECT_EQ(m->getTipoDeSesion(), TipoSesion::Final);
  ASSERT_EQ(m->autosCargadosObj.size(), 13u);
  for (size_t i = 0; i < 13; ++i) {
    GameObject* o = m->autosCargadosObj[i];
    EsperarEnPose(o, m->grillasMovimiento[i]);
    // Index 12 is the player, who starts rolling at 3.5 while the twelve AI cars ahead roll at
    // 7.5.
    const float rapidez = i == 12 ? 3.5f : 7.5f;
    EXPECT_NEAR(Vector3::Distance(o->GetComponent<Rigidbody>()->velocity(), o->transform->forward() * rapidez), 0.0f,
                1e-3f);
  }
  EXPECT_EQ(Id(m->autosCargadosObj.back()), "Jugador");
}

TEST_F(ManagerPistaEscena, PracticeSpawnsOnlyThePlayerInTheFirstBox) {
  // No session key is stored first, and the scene is expected to come up as practice.
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getTipoDeSesion(), TipoSesion::Practica);
  ASSERT_EQ(m->autosCargadosObj.size(), 1u);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("AutoIA").size(), 0u);
  EsperarEnPose(m->autosCargadosObj[0], m->boxes[0]);
  EXPECT_EQ(m->autosCargados, 1);
}

TEST_F(ManagerPistaEscena, GuideAndWeatherFollowTheStoredOptions) {
  Claves::OpcionesGraficosGuia.Guardar(1);
  Claves::OpcionesClima.Guardar(1);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  // The guide is a child of the track object and is looked up by name, so renaming that node in
  // the scene builder breaks this check.
  EXPECT_TRUE(m->pista->transform->Find("Guia")->gameObject->activeSelf());
  EXPECT_TRUE(m->climaNublado->activeSelf());
  EXPECT_FALSE(m->climaSoleado->activeSelf());
  EXPECT_EQ(RenderSettings::skybox(), m->cieloNublado);
}

TEST_F(ManagerPistaEscena, AListOfFieldSizePlusOneRacesEveryOtherCarAndTakesTheLastListedLast) {
  // The list is P0 to P3, the player's car, then P5 to P10. Without the player's car exactly ten
  // remain, the wanted field size, so every one must be drawn and the pool ends empty.
  CategoriaDePrueba(Lista(11, 4));
  Claves::Sesion.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->autosEnpista.size(), 10u);
  EXPECT_TRUE(m->autosDisponibles.empty());
  EXPECT_EQ(m->autosEnpista.back().id, "P10");
  std::set<std::string> ids;
  for (const Auto& a : m->autosEnpista) ids.insert(a.id);
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_FALSE(ids.count("115QX2023"));
}

TEST_F(ManagerPistaEscena, TooFewCarsSpawnsWhatThereIsWithOneLogLine) {
  CategoriaDePrueba(Lista(4, 0));
  Claves::Sesion.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  // The capture has to exist before Cargar, since the line it counts is written while the field
  // spawns.
  LogCapture log;
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->autosCargadosObj.size(), 4u);  // three AI cars and the player
  EXPECT_EQ(log.Count("tiene 3 autos"), 1);
  EXPECT_EQ(Id(m->autosCargadosObj.back()), "Jugador");
}

TEST_F(ManagerPistaEscena, NuevaSesionSkipsRowsWithoutACarAndReGridsTheRest) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  auto* res = m->managerResultados;
  auto* sesiones = Sesiones(m);
  ASSERT_EQ(sesiones->sesionActual, TipoSesion::Clasificacion);
  GameObject* a = m->autosCargadosObj[3];
  GameObject* b = m->autosCargadosObj[7];
  GameObject* jugador = m->autosCargadosObj.back();
  // Gives the car a completed lap beforehand, so that the zero lap count checked after the new
  // session proves a reset.
  a->GetComponent<IAIdentidad>()->InfoVuelta(1, 80.0f, 80.0f, 0);
  const Vector3 quieto = m->autosCargadosObj[0]->transform->position();

  std::vector<AutoResultado> orden;
  // This row matches no car and must not use up a slot: the next three rows land on grid slots 0,
  // 1 and 2, not 1, 2 and 3.
  orden.push_back(AutoResultado("M", "Nadie", "999", "NoExiste", "Q", 0, 0, 1e13f, 1e13f, 0));
  orden.push_back(AutoResultado("M", "A", "", Id(a), "Q", 0, 0, 1e13f, 1e13f, 0));
  orden.push_back(AutoResultado("M", "Yo", "", "Jugador", "Q", 0, 0, 1e13f, 1e13f, 0));
  orden.push_back(AutoResultado("M", "B", "", Id(b), "Q", 0, 0, 1e13f, 1e13f, 0));
  m->NuevaSesion(orden);

  EXPECT_EQ(sesiones->sesionActual, TipoSesion::Serie);
  EXPECT_EQ(m->getTipoDeSesion(), TipoSesion::Clasificacion);  // fixed for the scene
  EXPECT_TRUE(res->Autos.empty());
  // Both live lists start the session with the re-gridded cars' reset rows, in grid order.
  for (const auto* lista : {&res->AutosPorVueltas, &res->AutosPorPosicion}) {
    ASSERT_EQ(lista->size(), 3u);
    EXPECT_EQ((*lista)[0].id, Id(a));
    EXPECT_EQ((*lista)[0].vueltas, 0);
    EXPECT_EQ((*lista)[1].id, "Jugador");
    EXPECT_EQ((*lista)[2].id, Id(b));
  }
  EsperarEnPose(a, m->grillas[0]);
  EsperarEnPose(jugador, m->grillas[1]);
  EsperarEnPose(b, m->grillas[2]);
  EXPECT_EQ(a->GetComponent<IAIdentidad>()->GetVueltas(), 0);  // restarted
  EXPECT_EQ(a->GetComponent<Rigidbody>()->velocity(), Vector3::zero());  // standing start
  EXPECT_EQ(m->autosCargadosObj[0]->transform->position(), quieto);  // in no row: stays put
}

TEST_F(ManagerPistaEscena, NuevaSesionTakesTheHandedOverOrderWhenGivenNone) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  GameObject* jugador = m->autosCargadosObj.back();
  Sesiones(m);
  // Stores an order holding just the player. The first NuevaSesion below gets its own list and
  // leaves this one waiting; the second is called without arguments and uses it.
  m->SetResultadosProvi({AutoResultado("M", "Yo", "115", "Jugador", "Q", 0, 0, 1e13f, 1e13f, 0)});
  // The classification's own list may be handed over: it is copied before the restart empties it.
  m->NuevaSesion(m->managerResultados->AutosPorVueltas);
  EXPECT_EQ(m->managerSesiones->sesionActual, TipoSesion::Serie);
  // No laps have been set, so the list keeps the spawn order and the player takes the last slot,
  // index 10 of eleven cars. The stored order later moves the same car to slot 0.
  EsperarEnPose(jugador, m->grillas[m->autosCargadosObj.size() - 1]);
  m->NuevaSesion();
  EXPECT_EQ(m->managerSesiones->sesionActual, TipoSesion::Final);
  EsperarEnPose(jugador, m->grillas[0]);
}

TEST_F(ManagerPistaEscena, LiveryAndGearFallBackToTheBaseTextures) {
  GameObject* autoObj = Resources::Instantiate("Prefabs/Autos/JugadorBase", Vector3::zero(), Quaternion::identity());
  ASSERT_NE(autoObj, nullptr);
  // The base prefab is given a body model under Carcasa before any texture is applied, because the
  // body's materials are among those the checks look up.
  Resources::Instantiate("Prefabs/Modelos/Berlina", autoObj->transform->Find("Carcasa"));
  // Searches the renderers under the car, inactive ones included, and stops at the first material
  // with that name. "ninguna" means the material exists without a texture, while "sin material"
  // means no such material was found, so the two failures can be told apart.
  auto texturaDe = [&](const char* material) -> std::string {
    for (Renderer* r : autoObj->GetComponentsInChildren<Renderer>(true))
      for (const auto& mat : r->materials())
        if (mat->name == material) return mat->mainTexture ? mat->mainTexture->name : "ninguna";
    return "sin material";
  };
  JXManagerPista::PonerSkin(autoObj, "QX2023", "Pintura17");
  EXPECT_EQ(texturaDe("VORSkin (Instance)"), "Skins/QX2023/Pintura17");
  EXPECT_EQ(texturaDe("VORVidrio (Instance)"), "Skins/QX2023/Pintura17Vidrio");
  JXManagerPista::PonerSkin(autoObj, "QX2023", "NoExiste");
  EXPECT_EQ(texturaDe("VORSkin (Instance)"), "Skins/Base");
  EXPECT_EQ(texturaDe("VORVidrio (Instance)"), "Skins/BaseVidrio");
  EXPECT_EQ(texturaDe("Goma (Instance)"), "ninguna");  // other materials are left alone

  auto* m = GameObject::Create("Manager")->AddComponent<JXManagerPista>();
  m->buzos = {Piloto{"Rojo", "BuzoRojo", 0}};
  // This helmet names a texture that doesn't exist, while the suit above names a real one. One
  // PonerRopa call thus covers both the normal path and the fallback.
  m->cascos = {Piloto{"Sin textura", "NoExiste", 0}};
  m->PonerRopa(autoObj);
  EXPECT_EQ(texturaDe("Buzo (Instance)"), "Skins/Buzos/BuzoRojo");
  EXPECT_EQ(texturaDe("Casco (Instance)"), "Skins/Cascos/blanco");
  Claves::IDBuzo.Guardar(5);  // beyond the list: the fallback, not a crash
  m->PonerRopa(autoObj);
  EXPECT_EQ(texturaDe("Buzo (Instance)"), "Skins/Buzos/ompNegro");
}


TEST_F(ManagerPistaEscena, ChampionshipRaceSpawnsItsStandingsAndKeepsThePlayersTwinApart) {
  Campeonato c({ChampPuntaje("3QX2023"), ChampPuntaje("NoEsUnAuto"), ChampPuntaje("115QX2023"), ChampPuntaje("7QX2023")},
               {ChampCalendar("Toay")}, "QX2023", 37);
  // The scene reads the championship from its saved file, so saving has to succeed before Cargar.
  ASSERT_TRUE(c.Guardar());
  Claves::Sesion.Guardar(3);
  Claves::OpcionesTipoCarrera.Guardar(0);  // a championship race is always a full weekend
  Claves::IDCategoria.Guardar("TP2023");   // the championship's category wins
  LogCapture log;
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->getTipoDeSesion(), TipoSesion::Clasificacion);
  EXPECT_EQ(log.Count("NoEsUnAuto"), 1);
  ASSERT_EQ(m->autosCargadosObj.size(), 4u);
  EXPECT_EQ(Id(m->autosCargadosObj[0]), "3QX2023");
  EXPECT_EQ(Id(m->autosCargadosObj[1]), "115QX2023");  // the player's own car as an AI entry
  EXPECT_EQ(Id(m->autosCargadosObj[2]), "7QX2023");
  EXPECT_EQ(Id(m->autosCargadosObj[3]), "Jugador");
  EsperarEnPose(m->autosCargadosObj[2], m->boxes[2]);  // the skipped row took no box

  JXResultados* res = m->managerResultados;
  ASSERT_EQ(res->Autos.size(), 4u);
  // The AI twin laps in 70 and the player in 72, so the twin must rank first and the player
  // second. If the two were merged because they share a car, these positions and the count of four
  // rows could not hold.
  m->autosCargadosObj[1]->GetComponent<IAIdentidad>()->InfoVuelta(1, 70.0f, 70.0f, 1);
  m->autosCargadosObj[3]->GetComponent<IAIdentidad>()->InfoVuelta(1, 72.0f, 72.0f, 0);
  EXPECT_EQ(res->getResultadoRacePiloto("115QX2023"), 1);
  EXPECT_EQ(res->getResultadoRace(), 2);
  EXPECT_EQ(res->getCantAutos(), 4);  // every car has its row from the start; the twins stay two rows
}

TEST_F(ManagerPistaEscena, ChampionshipRaceWithoutItsFileSpawnsOnlyThePlayer) {
  Claves::Sesion.Guardar(3);
  LogCapture log;
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(log.Count("sin campeonato guardado"), 1);
  ASSERT_EQ(m->autosCargadosObj.size(), 1u);
  EXPECT_EQ(Id(m->autosCargadosObj[0]), "Jugador");
  // Even alone, the player gets the flying-lap pose of a qualifying session and not the first box
  // used in practice.
  EsperarEnPose(m->autosCargadosObj[0], {m->hotlap->transform->position(), m->hotlap->transform->rotation()});
}

TEST_F(ManagerPistaEscena, TheParkedFieldSettlesInTheBoxesAndThePlayerRollsOnFromTheFlyingStart) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  GameObject* jugador = m->autosCargadosObj.back();
  const Vector3 salida = jugador->transform->position();
  const Vector3 adelante = jugador->transform->forward();
  Frames(60);
  // The flying start rolls on along the track.
  const float avance = Vector3::Dot(jugador->transform->position() - salida, adelante);
  EXPECT_GT(avance, 6.0f);
  EXPECT_LT(avance, 13.0f);
  // An up vector with y above 0.98 means the car leans less than about 11.5 degrees from upright.
  EXPECT_GT(jugador->transform->up().y, 0.98f);
  // The parked cars are judged after three seconds in total, which gives the physics time to bring
  // them to rest. Some movement from the box pose is tolerated, but not rolling away or tipping
  // over.
  Frames(120);
  for (size_t i = 0; i < 10; ++i) {
    GameObject* o = m->autosCargadosObj[i];
    EXPECT_LT(Vector3::Distance(o->transform->position(), m->boxes[i].position), 0.8f) << i;
    EXPECT_GT(o->transform->up().y, 0.98f) << i;
    EXPECT_LT(o->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f) << i;
  }
}

TEST_F(ManagerPistaEscena, TheManagerObjectCarriesTheSessionsAndLightsThatReleaseAFinal) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);  // the final alone
  Claves::OpcionesCantidadAutos.Guardar(0);
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  ManagerSesionORLU* sesiones = Sesiones(m);
  auto* semaforo = m->GetComponent<JXSemaforo>();
  // Sesiones records a null pointer without ending the test, so this assertion stops it before the
  // pointer is used.
  ASSERT_NE(sesiones, nullptr);
  ASSERT_NE(semaforo, nullptr);
  EXPECT_EQ(semaforo->managerPista, m);
  EXPECT_EQ(sesiones->sesionActual, TipoSesion::Final);
  EXPECT_EQ(sesiones->vueltasObjetivo, 3);
  // Checking at seven seconds and again at nine brackets the release: it must not come before the
  // first check and must have come by the second.
  Frames(60 * 7);  // 7 s: four reds lit, field held
  EXPECT_EQ(semaforo->getEstadoSemaforo(), 4);
  EXPECT_TRUE(semaforo->semaforoRojo3->activeSelf());
  EXPECT_FALSE(semaforo->getCarreraLargada());
  Frames(60 * 2);  // 9 s: lights out, start given
  EXPECT_TRUE(semaforo->getCarreraLargada());
  EXPECT_FALSE(semaforo->semaforoRojo0->activeSelf());
}

// A weekend moves the field from the boxes to the grid: with fewer grid
// slots than boxes the field is cut to the grid, the player keeping a place.
TEST_F(ManagerPistaEscena, AWeekendFieldFitsBothTheBoxesAndTheGrid) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(4);
  // Cargar isn't used here because its frame would spawn the field before the grid could be
  // shortened.
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  GameObject* manager = GameObject::FindWithTag("ManagerPista");
  ASSERT_NE(manager, nullptr);
  JXManagerPista* m = manager->GetComponent<JXManagerPista>();
  ASSERT_NE(m->posGrillas, nullptr);
  Transform* grilla = m->posGrillas->transform;
  // Guarantees that the loop below has slots to remove. Detaching a child lowers childCount, so
  // the loop ends with exactly eight, and taking from the end keeps the front slots.
  ASSERT_GT(grilla->childCount(), 8);
  while (grilla->childCount() > 8) grilla->GetChild(grilla->childCount() - 1)->SetParent(nullptr, true);
  LogCapture log;
  Frames(1);
  // With at least 22 boxes the boxes can't be what limits the field, so the cut to eight must come
  // from the grid: seven AI cars plus the player.
  ASSERT_GE(m->boxes.size(), 22u);
  EXPECT_EQ(m->autosCargadosObj.size(), 8u);
  EXPECT_EQ(log.Count("lugar para 7 autos"), 1);
  EXPECT_EQ(Id(m->autosCargadosObj.back()), "Jugador");
}

// One driver id on several standings rows spawns one car: the first row.
TEST_F(ManagerPistaEscena, ARepeatedChampionshipDriverSpawnsOnce) {
  Campeonato c({ChampPuntaje("3QX2023"), ChampPuntaje("3QX2023"), ChampPuntaje("7QX2023"), ChampPuntaje("3QX2023")},
               {ChampCalendar("Toay")}, "QX2023", 37);
  ASSERT_TRUE(c.Guardar());
  Claves::Sesion.Guardar(3);
  LogCapture log;
  JXManagerPista* m = Cargar();
  ASSERT_NE(m, nullptr);
  // Four rows name two drivers, and the player makes three cars. Rows two and four repeat the
  // first driver, which accounts for the two log lines expected below.
  ASSERT_EQ(m->autosCargadosObj.size(), 3u);
  EXPECT_EQ(Id(m->autosCargadosObj[0]), "3QX2023");
  EXPECT_EQ(Id(m->autosCargadosObj[1]), "7QX2023");
  EXPECT_EQ(log.Count("repetido"), 2);
}

// A category with no car list is one failed load and one log line.
TEST_F(ManagerPistaEscena, AMissingCarListIsLoadedAndReportedOnce) {
  Claves::Sesion.Guardar(1);
  Claves::IDCategoria.Guardar("Fantasma");
  LogCapture log;
  // The scene must still come up with its manager even though the category has no list to draw
  // from.
  ASSERT_NE(Cargar(), nullptr);
  // The message contains the resource path, so a second attempt to load the list that logged again
  // would raise the count to two.
  EXPECT_EQ(log.Count("Json/Autos/Fantasma"), 1);
}
