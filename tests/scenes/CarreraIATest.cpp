#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "EngineFixture.h"
#include "ObservadorCarrera.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "race/JXManagerPista.h"
#include "race/JXSemaforo.h"

namespace {

struct Carrera {
  const char* pista;
  const char* categoria;
  int vueltas;
};

class CarreraIA : public EngineFixture, public ::testing::WithParamInterface<Carrera> {
 protected:
  // A final of the whole field, without the player's car, run until every
  // car has done its laps (or the time runs out).
  void Correr(const Carrera& c, ObservadorCarrera& obs, float segundosMax) {
    Claves::Sesion.Guardar(1);
    Claves::OpcionesTipoCarrera.Guardar(0);
    Claves::OpcionesCantidadAutos.Guardar(4);
    Claves::OpcionesVueltas.Guardar(c.vueltas);
    Claves::IDCategoria.Guardar(c.categoria);
    Claves::IDCircuitoKey.Guardar(c.pista);
    ASSERT_TRUE(SceneManager::LoadScene(c.pista));
    Frames(0);
    GameObject* m = GameObject::FindWithTag("ManagerPista");
    ASSERT_NE(m, nullptr);
    m->GetComponent<JXManagerPista>()->cargarJugador = false;
    Frames(1);
    obs.Tomar();
    ASSERT_EQ(obs.autos.size(), 21u);
    auto* semaforo = m->GetComponent<JXSemaforo>();
    const float dt = 1.0f / 60.0f;
    for (int f = 0; f < static_cast<int>(segundosMax / dt); ++f) {
      Frames(1, dt);
      obs.Mirar(semaforo->carreraLargada, dt);
      if (obs.VueltasMinimas() > c.vueltas) break;
    }
  }
};

TEST_P(CarreraIA, TheFieldRaces) {
  ObservadorCarrera obs;
  Correr(GetParam(), obs, 400.0f);
  std::printf("%s: t %.1f laps min %d fastest %.2f slowest %.2f changes %d pits %d stuck %d contacts %d off %d maxstill %.1f\n",
              GetParam().pista, obs.tiempo, obs.VueltasMinimas(), obs.VueltaMasRapida(), obs.VueltaMasLenta(),
              obs.cambiosDePosicion, obs.Suma([](auto& a) { return a.paradas; }),
              obs.Suma([](auto& a) { return a.vueltasAlBox; }), obs.contactos,
              obs.Suma([](auto& a) { return a.salidas; }), obs.MaxQuieto());
  for (auto& a : obs.autos)
    std::printf("  %s v%d prog %d t[%s] box %d pit %d off %d\n", a.identidad->GetID().c_str(), a.identidad->vueltas,
                a.progreso, [&] { std::string s; for (float t : a.tiempos) s += std::to_string(t) + " "; return s; }().c_str(),
                a.vueltasAlBox, a.paradas, a.salidas);
}

INSTANTIATE_TEST_SUITE_P(Pistas, CarreraIA, ::testing::Values(Carrera{"Toay", "QX2023", 2}),
                         [](const auto& i) { return std::string(i.param.pista); });

}  // namespace
