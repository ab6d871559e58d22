#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "AllocationCounter.h"
#include "ObservadorCarrera.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "race/JXManagerPista.h"
#include "race/JXSemaforo.h"

// A full field of 21 AI cars races a 2-lap final from a standing start on
// every active track: it leaves the grid at the lights, every car completes
// the laps and pits at the end of its stint, the field's best laps at
// difficulty 100 lie within a few percent, and the figures of the race are
// printed (laps, lap times, order changes, pit stops, returns to the box,
// contacts between cars, excursions off the asphalt).
namespace {

struct Carrera {
  const char* pista;
  const char* categoria;
  int vueltasAlBoxMax;  // returns to the box from the stuck check the race may have
  float dispersion;     // the field's best laps (three quarters of it) within this fraction of the fastest
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizada = true;
#else
constexpr bool kSanitizada = false;
#endif

class CarreraIA : public EngineFixture, public ::testing::WithParamInterface<Carrera> {
 protected:
  static constexpr int kVueltas = 2;
  static constexpr float kDt = 1.0f / 60.0f;

  // Runs until every car has done the laps and entered the pit lane, or the time runs out.
  void Correr(const Carrera& c, ObservadorCarrera& obs, float segundosMax) {
    Claves::Sesion.Guardar(1);
    Claves::OpcionesTipoCarrera.Guardar(0);
    Claves::OpcionesCantidadAutos.Guardar(4);
    Claves::OpcionesVueltas.Guardar(kVueltas);
    Claves::OpcionesDificultadIA.Guardar(dificultad);
    Claves::IDCategoria.Guardar(c.categoria);
    ASSERT_TRUE(SceneManager::LoadScene(c.pista));
    Frames(0);
    GameObject* m = GameObject::FindWithTag("ManagerPista");
    ASSERT_NE(m, nullptr);
    m->GetComponent<JXManagerPista>()->cargarJugador = false;
    Frames(1);
    obs.Tomar();
    ASSERT_EQ(obs.autos.size(), 21u);
    semaforo = m->GetComponent<JXSemaforo>();
    for (const auto& a : obs.autos) grilla.push_back(a.obj->transform->position());
    salio.assign(obs.autos.size(), false);
    for (int f = 0; f < static_cast<int>(segundosMax / kDt); ++f) {
      Frames(1, kDt);
      obs.Mirar(semaforo->carreraLargada, kDt);
      if (semaforo->carreraLargada && largada < 0.0f) largada = obs.tiempo;
      if (largada >= 0.0f && obs.tiempo - largada < 6.0f)
        for (size_t i = 0; i < obs.autos.size(); ++i)
          salio[i] = salio[i] || Vector3::Distance(obs.autos[i].obj->transform->position(), grilla[i]) > 15.0f;
      if (obs.VueltasMinimas() >= kVueltas && obs.Suma([](auto& a) { return a.paradas > 0 ? 0 : 1; }) == 0) break;
    }
  }
  int dificultad = 100;
  JXSemaforo* semaforo = nullptr;
  std::vector<Vector3> grilla;
  std::vector<bool> salio;
  float largada = -1.0f;
};

TEST_P(CarreraIA, AFullFieldRacesTwoLapsAndPits) {
  const Carrera c = GetParam();
  if (kSanitizada && std::string(c.pista) != "Toay") GTEST_SKIP() << "one track is enough under the sanitizers";
  ObservadorCarrera obs;
  Correr(c, obs, 600.0f);
  const int paradas = obs.Suma([](auto& a) { return a.paradas > 0 ? 1 : 0; });
  const int vueltasAlBox = obs.Suma([](auto& a) { return a.vueltasAlBox; });
  const int salidas = obs.Suma([](auto& a) { return a.salidas; });
  const int abiertos = obs.Suma([](auto& a) { return a.abiertas > 0 ? 1 : 0; });
  std::printf("| %s | %s | %d | %.2f | %.2f | %d | %d | %d | %d (+%d in the pit lane) | %d (%d cars wide) |\n", c.pista, c.categoria,
              obs.Suma([](auto& a) { return a.maxVueltas; }), obs.VueltaMasLenta(), obs.VueltaMasRapida(),
              obs.cambiosDePosicion, paradas, vueltasAlBox, obs.contactos, obs.contactosBoxes, salidas, abiertos);

  // Off the grid within a few seconds of the lights going out.
  EXPECT_EQ(std::count(salio.begin(), salio.end(), true), 21);
  // Every car completes the race and goes to the pits at the end of its stint.
  EXPECT_GE(obs.VueltasMinimas(), kVueltas);
  EXPECT_GE(paradas, 19);
  // Hardly any car is left standing long enough to be put back in its box.
  EXPECT_LE(vueltasAlBox, c.vueltasAlBoxMax);
  // One category at difficulty 100: the field's best laps lie within a few percent.
  std::vector<float> mejores;
  for (const auto& a : obs.autos)
    if (!a.tiempos.empty()) mejores.push_back(*std::min_element(a.tiempos.begin(), a.tiempos.end()));
  ASSERT_GE(mejores.size(), 19u);
  std::sort(mejores.begin(), mejores.end());
  EXPECT_LT(mejores[mejores.size() * 3 / 4] / mejores.front(), 1.0f + c.dispersion)
      << "fastest " << mejores.front() << ", three quarters within " << mejores[mejores.size() * 3 / 4];
  // Following, not ramming: contacts on the racing line stay a few per car.
  EXPECT_LT(obs.contactos, 4 * 21);
  std::printf("  best laps: fastest %.2f, three quarters within %.2f\n", mejores.front(), mejores[mejores.size() * 3 / 4]);
}

INSTANTIATE_TEST_SUITE_P(Pistas, CarreraIA,
                         // LagunaVerde's fast chicane (nodes 255 to 265) and Costanera's first corner
                         // tangle the field: their limits are looser.
                         ::testing::Values(Carrera{"Toay", "QX2023", 4, 0.07f}, Carrera{"Valdemora", "QX2023", 4, 0.07f},
                                           Carrera{"PuertoAlto", "TP2023", 4, 0.07f},
                                           Carrera{"LagunaVerde", "QX2023", 8, 0.12f},
                                           Carrera{"SierraChica", "TP2023", 4, 0.07f},
                                           Carrera{"Costanera", "QX2023", 8, 0.07f}),
                         [](const auto& i) { return std::string(i.param.pista); });

}  // namespace

namespace {

// A racing field in steady running allocates nothing per frame: the AI's
// searches, rays and lists work in what the scene start reserved.
class CarreraIAMemoria : public EngineFixture {};

TEST_F(CarreraIAMemoria, ARacingFieldAllocatesNothingPerFrame) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);
  Claves::OpcionesCantidadAutos.Guardar(4);
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Frames(0);
  GameObject* m = GameObject::FindWithTag("ManagerPista");
  ASSERT_NE(m, nullptr);
  m->GetComponent<JXManagerPista>()->cargarJugador = false;
  Frames(60 * 20);  // lights out at 8 s, the field strung out along the first straight
  AllocationCounter contador;
  Frames(60);
  EXPECT_EQ(contador.count(), 0u);
}

}  // namespace
