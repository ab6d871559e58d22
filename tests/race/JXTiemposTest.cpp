#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "data/Claves.h"
#include "data/MejorTiempo.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/LogCapture.h"
#include "platform/Time.h"
#include "race/JXDelta.h"
#include "race/JXMarcaDelta.h"
#include "race/JXPosicion.h"
#include "race/JXResultados.h"
#include "race/JXTiempos.h"
#include "race/RegistrarMejorTiempo.h"
#include "platform/Files.h"
#include "hud/JXHUD.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXParadas.h"

namespace {
constexpr float kNada = JXTiempos::kSinTiempo;

// The player's car as the timing sees it: identity, track position and lap
// delta on the car, the timing on its child "Sensor", and the classification
// on the manager object. The track's volumes are handed to the timing by
// name, as the sensor's trigger would.
class JXTiemposTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Log::SetQuiet(true);
    Engine::Get().ReplaceScene("Toay");
    GameObject* manager = GameObject::Create("Manager");
    manager->tag = "ManagerPista";
    res = manager->AddComponent<JXResultados>();
    car = GameObject::Create("AutoJugador");
    identidad = car->AddComponent<IAIdentidad>();
    identidad->CargarIdentidad("Marca", "Ana", "115", "Jugador", "Modelo");
    posicion = car->AddComponent<JXPosicion>();
    posicion->identidad = identidad;
    delta = car->AddComponent<JXDelta>();  // no centre line here: it lays no markers
    tiempos = GameObject::Create("Sensor", car->transform)->AddComponent<JXTiempos>();
    tiempos->auto_ = car;
    tiempos->identidad = identidad;
    Frames(1, 0.0f);
  }
  void TearDown() override {
    Log::SetQuiet(false);
    EngineFixture::TearDown();
  }

  // The sensor enters a volume of that name (and tag).
  void Pasar(const std::string& nombre, const char* tag = "Untagged") {
    GameObject* o = GameObject::Create(nombre);
    o->tag = tag;
    tiempos->Cruzar(*o);
  }
  // Drives on for s seconds of game time, in quarter-second frames.
  void Conducir(float s) { Frames(static_cast<int>(s * 4.0f + 0.5f), 0.25f); }
  // Runs a list of volumes, 20 s of driving before each.
  void Recorrer(const std::vector<std::string>& volumenes) {
    for (const std::string& v : volumenes) {
      Conducir(20.0f);
      Pasar(v);
    }
  }
  // A flying lap of 60 s through both sectors.
  void VueltaLimpia() { Recorrer({"VOR_Sec1", "VOR_Sec2", "VOR_Start"}); }

  static std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static void Escribir(const std::string& ruta, const std::string& texto) { std::ofstream(ruta, std::ios::binary) << texto; }

  JXResultados* res = nullptr;
  GameObject* car = nullptr;
  IAIdentidad* identidad = nullptr;
  JXPosicion* posicion = nullptr;
  JXDelta* delta = nullptr;
  JXTiempos* tiempos = nullptr;
};

// The car starts past the line (grid, box or qualifying start), so its first
// crossing ends an out-lap. Every case drives 20 s before each volume.
struct CasoVuelta {
  const char* nombre;
  std::vector<std::string> volumenes;
  int vueltas;        // laps counted
  float ultima;       // last lap, s (kNada: not valid)
  float mejor;        // session best, s
};
void PrintTo(const CasoVuelta& c, std::ostream* os) { *os << c.nombre; }

class ValidezDeVuelta : public JXTiemposTest, public ::testing::WithParamInterface<CasoVuelta> {};

TEST_P(ValidezDeVuelta, CountsAndTimesTheLapAsTheVolumesSay) {
  const CasoVuelta& c = GetParam();
  Recorrer(c.volumenes);
  EXPECT_EQ(tiempos->getVueltas(), c.vueltas);
  EXPECT_FLOAT_EQ(tiempos->getUltimaVuelta(), c.ultima);
  EXPECT_FLOAT_EQ(tiempos->getMejorTiempo(), c.mejor);
  // Every crossing of the line reaches the classification through the identity.
  const AutoResultado* fila = res->BuscarAutoPorIDVueltas("Jugador");
  ASSERT_NE(fila, nullptr);
  EXPECT_EQ(fila->vueltas, c.vueltas);
  EXPECT_EQ(fila->sectores, 0);
}

const std::string L = "VOR_Start", S1 = "VOR_Sec1", S2 = "VOR_Sec2";
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidezDeVuelta,
    ::testing::Values(
        CasoVuelta{"OutLapThroughBothSectorsCountsButIsNotValid", {S1, S2, L}, 1, kNada, kNada},
        CasoVuelta{"FlyingLapAfterTheOutLap", {S1, S2, L, S1, S2, L}, 2, 60.0f, 60.0f},
        CasoVuelta{"QualifyingStartBehindTheLineThenAFlyingLap", {L, S1, S2, L}, 1, 60.0f, 60.0f},
        CasoVuelta{"OffTrackDuringTheLap", {L, S1, "VOR_Offtrack", S2, L}, 1, kNada, kNada},
        CasoVuelta{"OffTrackZoneWithASuffixInOtherCapitals", {L, S1, "vor_OFFTRACK_curva3", S2, L}, 1, kNada, kNada},
        CasoVuelta{"ANameShorterThanTheOffTrackPrefixIsNoZone", {L, S1, "VOR_Off", S2, L}, 1, 80.0f, 80.0f},
        CasoVuelta{"LineInCapitals", {"vor_START", S1, S2, "Vor_Start"}, 1, 60.0f, 60.0f},
        CasoVuelta{"SectorTwoMissed", {L, S1, L}, 0, kNada, kNada},
        CasoVuelta{"SectorsOutOfOrder", {L, S2, S1, L}, 0, kNada, kNada},
        CasoVuelta{"InLapThroughThePitEntry", {L, S1, S2, "VOR_PitEntry", L}, 1, kNada, kNada},
        CasoVuelta{"OutLapFromThePitExit", {L, "VOR_PitExit", S1, S2, L}, 1, kNada, kNada},
        CasoVuelta{"ABadLapAfterAGoodOneKeepsTheBest", {L, S1, S2, L, S1, "VOR_Offtrack", S2, L}, 2, kNada, 60.0f},
        // Backing over the line and crossing it forward again gains no lap.
        CasoVuelta{"ReversingOverTheLineGainsNoLap", {L, S1, S2, L, L, L}, 1, kNada, 60.0f}),
    [](const ::testing::TestParamInfo<CasoVuelta>& i) { return std::string(i.param.nombre); });

TEST_F(JXTiemposTest, TheBestLapChangesOnlyOnAStrictlyFasterLapAndKeepsItsDeltaReference) {
  struct Caso {
    std::vector<float> vueltas;  // valid laps in order
    float mejor;                 // session best after them
    int indiceReferencia;        // which lap's marker times the delta keeps
  };
  const Caso casos[] = {{{80.0f, 79.0f}, 79.0f, 1}, {{80.0f, 81.0f}, 80.0f, 0}, {{80.0f, 80.0f}, 80.0f, 0}};
  for (const Caso& c : casos) {
    tiempos->RutinaStart();
    delta->activada = false;
    for (size_t i = 0; i < c.vueltas.size(); ++i) {
      delta->Vuelta();
      delta->TocoPunto(10, 30.0f + static_cast<float>(i));  // each lap marks marker 10 at its own time
      tiempos->CompararMejorVuelta(c.vueltas[i]);
    }
    EXPECT_FLOAT_EQ(tiempos->getMejorTiempo(), c.mejor);
    EXPECT_TRUE(delta->getDeltaActivo());
    EXPECT_FLOAT_EQ(delta->bestTiemposPorWP[10], 30.0f + static_cast<float>(c.indiceReferencia));
  }
}

TEST_F(JXTiemposTest, ALapIsTimedInScaledTimeSummedWithoutDrift) {
  Pasar(L);
  // 80 s in steps of 1/60 s: a float running sum would be 2.6 ms off.
  Frames(1600, 1.0f / 60.0f);
  Pasar(S1);
  // The pause menu and the pit menu stop game time: nothing is added.
  Time::SetTimeScale(0.0f);
  Frames(600, 1.0f / 60.0f);
  Time::SetTimeScale(1.0f);
  Frames(1600, 1.0f / 60.0f);
  Pasar(S2);
  Frames(1600, 1.0f / 60.0f);
  Pasar(L);
  EXPECT_NEAR(tiempos->getUltimaVuelta(), 80.0f, 2e-4f);
  EXPECT_NEAR(tiempos->getTiempo(), 0.0f, 1e-6f);  // the next lap starts from zero
}

TEST_F(JXTiemposTest, RestartMarksTheNextLapAsAnOutLapAndKeepsTheClockRunning) {
  Recorrer({L, S1, S2, L});
  ASSERT_EQ(tiempos->getVueltas(), 1);
  Conducir(5.0f);
  tiempos->RutinaStart();
  EXPECT_EQ(tiempos->getVueltas(), 0);
  EXPECT_FLOAT_EQ(tiempos->getMejorTiempo(), kNada);
  EXPECT_FLOAT_EQ(tiempos->getUltimaVuelta(), kNada);
  EXPECT_NEAR(tiempos->getTiempo(), 5.0f, 1e-5f);
  VueltaLimpia();
  EXPECT_EQ(tiempos->getVueltas(), 1);
  EXPECT_FLOAT_EQ(tiempos->getUltimaVuelta(), kNada);
  // An off-track flag set before the restart does not outlive it.
  tiempos->VueltaInvalida();
  tiempos->RutinaStart();
  EXPECT_FALSE(tiempos->getOfftracks());
}

TEST_F(JXTiemposTest, AMarkerFeedsTheDeltaAndTheTrackPositionByItsOwnIndex) {
  // A marker as the lap delta lays it, under a parent that also holds other
  // objects: its stored index counts, not its place among the siblings.
  GameObject* padre = GameObject::Create("Camino");
  GameObject::Create("Otro", padre->transform);
  GameObject* marcador = GameObject::Create("Delta", padre->transform);
  marcador->tag = "VORDelta";
  auto* marca = marcador->AddComponent<JXMarcaDelta>();
  marca->indice = 125;
  marca->cantidad = 250;
  Conducir(12.5f);
  tiempos->Cruzar(*marcador);
  EXPECT_FLOAT_EQ(posicion->getPosicion(), 0.5f);
  EXPECT_FLOAT_EQ(identidad->GetPosicionC(), 0.5f);
  EXPECT_EQ(delta->recorrido, 125);
  EXPECT_FLOAT_EQ(delta->tiemposPorWP[125], 12.5f);
  const AutoResultado* fila = res->BuscarAutoPorIDPos("Jugador");
  ASSERT_NE(fila, nullptr);
  EXPECT_FLOAT_EQ(fila->posicionCircuito, 0.5f);
  // A marker placed by content without a stored index counts by its sibling place.
  GameObject* suelto = GameObject::Create("Delta", padre->transform);
  suelto->tag = "VORDelta";
  tiempos->Cruzar(*suelto);
  EXPECT_FLOAT_EQ(posicion->getPosicion(), 2.0f / 3.0f);
}

// The best-lap file of the track, in time attack, after a session best of
// 74.9 s or 76.0 s against what the file held.
struct CasoArchivo {
  const char* nombre;
  const char* contenido;  // null: no file
  float nuevo;            // the session best, s
  bool reescrito;         // the file now holds the new record
  bool avisoSinTiempos;   // "No hay tiempos registrados en este circuito" logged
};
void PrintTo(const CasoArchivo& c, std::ostream* os) { *os << c.nombre; }

class ArchivoMejorTiempo : public JXTiemposTest, public ::testing::WithParamInterface<CasoArchivo> {};

TEST_P(ArchivoMejorTiempo, KeepsTheFastestLapAndReplacesWhatIsNoRecord) {
  const CasoArchivo& c = GetParam();
  Claves::Sesion.Guardar(2);
  const std::string ruta = dataDir + "/TiemposToay.txt";
  ASSERT_EQ(JXTiempos::RutaMejorTiempo("Toay"), ruta);
  if (c.contenido) Escribir(ruta, c.contenido);
  LogCapture log;
  tiempos->CompararMejorVuelta(c.nuevo);
  EXPECT_FLOAT_EQ(tiempos->getMejorTiempo(), c.nuevo);
  const std::string nuevoTexto = c.nuevo == 74.9f ? R"({"mejorTiempo":74.9,"circuito":"Toay"})"
                                                  : R"({"mejorTiempo":76,"circuito":"Toay"})";
  EXPECT_EQ(Leer(ruta), c.reescrito ? nuevoTexto : std::string(c.contenido));
  EXPECT_EQ(log.Contains("No hay tiempos registrados en este circuito"), c.avisoSinTiempos);
  MejorTiempo leido;
  ASSERT_TRUE(JXTiempos::LeerMejorTiempo("Toay", leido));
  EXPECT_EQ(leido.circuito, "Toay");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoMejorTiempo,
    ::testing::Values(
        CasoArchivo{"NoFile", nullptr, 76.0f, true, true},
        CasoArchivo{"CorruptFile", "{\"mejorTiempo\": 7", 76.0f, true, true},
        CasoArchivo{"SlowerThanTheFile", R"({"mejorTiempo":75.0,"circuito":"Toay"})", 76.0f, false, false},
        CasoArchivo{"FasterThanTheFile", R"({"mejorTiempo":75.0,"circuito":"Toay"})", 74.9f, true, false},
        // No lap is ever below 0: a zero, a missing, a negative time is no record.
        CasoArchivo{"ZeroTime", R"({"mejorTiempo":0,"circuito":"Toay"})", 76.0f, true, true},
        CasoArchivo{"MissingTime", R"({"circuito":"Toay"})", 76.0f, true, true},
        CasoArchivo{"NegativeTime", R"({"mejorTiempo":-3,"circuito":"Toay"})", 76.0f, true, true}),
    [](const ::testing::TestParamInfo<CasoArchivo>& i) { return std::string(i.param.nombre); });

TEST_F(JXTiemposTest, PracticeAndRaceNeverTouchTheBestLapFile) {
  const std::string ruta = dataDir + "/TiemposToay.txt";
  for (int modo : {0, 1, 3}) {
    Claves::Sesion.Guardar(modo);
    tiempos->RutinaStart();
    tiempos->CompararMejorVuelta(70.0f);
    EXPECT_FALSE(std::filesystem::exists(ruta)) << "modo " << modo;
  }
  // A lap run in time attack through the line writes it.
  Claves::Sesion.Guardar(2);
  Recorrer({L, S1, S2, L});
  MejorTiempo leido;
  ASSERT_TRUE(JXTiempos::LeerMejorTiempo("Toay", leido));
  EXPECT_FLOAT_EQ(leido.mejorTiempo, 60.0f);
}

TEST_F(JXTiemposTest, AFailedWriteLeavesTheOldFileLogsOneLineAndTheSessionGoesOn) {
  Claves::Sesion.Guardar(2);
  // A folder where the file should be: the replace cannot land.
  std::filesystem::create_directories(dataDir + "/TiemposToay.txt");
  LogCapture log;
  tiempos->CompararMejorVuelta(70.0f);
  EXPECT_EQ(log.Count("No se pudo guardar el mejor tiempo"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(dataDir + "/TiemposToay.txt"));
  EXPECT_FLOAT_EQ(tiempos->getMejorTiempo(), 70.0f);
  Recorrer({L, S1, S2, L});  // timing goes on
  EXPECT_EQ(tiempos->getVueltas(), 1);
}

TEST_F(JXTiemposTest, ThePitLaneSwitchesTheLimiterAndThePitBoxAndAnOffTrackRestartsTheWarning) {
  // The car's controller, pit stop and HUD, found by the timing when it starts.
  GameObject* pista = GameObject::Create("Pista");
  pista->tag = "Pista";
  GameObject* box = GameObject::Create("ParadaBox", GameObject::Create("Spawnpoints", pista->transform)->transform);
  box->tag = "ParadaBox";
  auto* controlador = car->AddComponent<JXControlador>();
  auto* paradas = car->AddComponent<JXParadas>();
  auto* hud = car->AddComponent<JXHUD>();
  JXTiempos* t = GameObject::Create("Sensor2", car->transform)->AddComponent<JXTiempos>();
  t->auto_ = car;
  Frames(1);
  ASSERT_EQ(t->controlador, controlador);
  ASSERT_EQ(t->paradas, paradas);
  ASSERT_EQ(t->hud, hud);
  GameObject* entrada = GameObject::Create("VOR_PitEntry");
  t->Cruzar(*entrada);
  EXPECT_FLOAT_EQ(controlador->Limitador, 60.0f);
  EXPECT_TRUE(box->activeSelf());
  auto* volumen = box->AddComponent<BoxCollider>();
  t->OnTriggerStay(*volumen);
  EXPECT_TRUE(paradas->enParada);
  t->OnTriggerExit(*volumen);
  EXPECT_FALSE(paradas->enParada);
  t->Cruzar(*GameObject::Create("vor_pitexit"));
  EXPECT_FLOAT_EQ(controlador->Limitador, 0.0f);
  EXPECT_FALSE(box->activeSelf());
  hud->timerOfftracks = 1.0f;
  t->Cruzar(*GameObject::Create("VOR_OffTrack3"));
  EXPECT_TRUE(t->getOfftracks());
  EXPECT_FLOAT_EQ(hud->timerOfftracks, 5.0f);
}

TEST_F(JXTiemposTest, TheAuthoringAidWritesItsRecordIntoTheGamesOwnFolderOnce) {
  const std::string original = Files::applicationDataPath();
  Files::SetApplicationDataPath(dataDir + "/app");
  auto* registro = GameObject::Create("Registro")->AddComponent<RegistrarMejorTiempo>();
  registro->mejorTiempo = 71.25f;
  Frames(1);
  const std::string ruta = dataDir + "/app/Guardados/Tiempos/Toay.txt";
  EXPECT_FALSE(std::filesystem::exists(ruta));
  registro->cargar = true;
  Frames(1);
  EXPECT_FALSE(registro->cargar);
  EXPECT_EQ(registro->circuitoActual, "Toay");
  EXPECT_EQ(Leer(ruta), R"({"mejorTiempo":71.25,"circuito":"Toay"})");
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/TiemposToay.txt"));  // the game's best-lap file is not its business
  Files::SetApplicationDataPath(original);
}

}  // namespace
