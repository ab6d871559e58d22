#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "platform/GameObject.h"
#include "race/JXResultados.h"

namespace {
class JXResultadosTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* manager = GameObject::Create("Manager");
    manager->tag = "ManagerPista";
    res = manager->AddComponent<JXResultados>();
  }
  // A car whose identity registers at the next frame's start phase.
  IAIdentidad* Auto(const std::string& numero, const std::string& id, const std::string& nombre = "Piloto") {
    auto* ident = GameObject::Create("Auto" + numero)->AddComponent<IAIdentidad>();
    ident->CargarIdentidad("Marca", nombre, numero, id, "Modelo");
    return ident;
  }
  static std::vector<std::string> Numeros(const std::vector<AutoResultado>& lista) {
    std::vector<std::string> out;
    for (const auto& r : lista) out.push_back(r.numero + "/" + r.id);
    return out;
  }
  JXResultados* res = nullptr;
};
}  // namespace

TEST_F(JXResultadosTest, EveryCarRegistersAtStartAndFillsTheLapListInCreationOrder) {
  Auto("7", "7QX");
  Auto("3", "3QX");
  Auto("115", "Jugador", "Ana");
  Frames(1);
  EXPECT_EQ(Numeros(res->Autos), (std::vector<std::string>{"7/7QX", "3/3QX", "115/Jugador"}));
  EXPECT_EQ(Numeros(res->AutosPorVueltas), Numeros(res->Autos));
  // The running order holds every car before any report, in creation (grid) order.
  EXPECT_EQ(Numeros(res->AutosPorPosicion), Numeros(res->Autos));
  EXPECT_EQ(res->getPosicion(), 3);
  EXPECT_EQ(res->getCantAutos(), 3);
  EXPECT_EQ(res->getResultadoRace(), 3);
  EXPECT_EQ(res->getResultadoRacePiloto("3QX"), 2);
  EXPECT_EQ(res->getResultadoRacePiloto("nadie"), 0);
  EXPECT_EQ(res->puntaje[0], 25.0f);
  EXPECT_EQ(res->puntaje[13], 2.0f);
  EXPECT_EQ(res->puntaje[25], 1.0f);
  ASSERT_NE(res->BuscarAutoPorID("Jugador"), nullptr);
  EXPECT_EQ(res->BuscarAutoPorID("Jugador")->nombre, "Ana");
}

TEST_F(JXResultadosTest, SameFractionInDifferentFramesRanksTheEarlierReportAhead) {
  IAIdentidad* a = Auto("1", "1QX");
  IAIdentidad* b = Auto("2", "2QX");
  Frames(1);
  b->CargarPosIdentidad(0.5f);
  Frames(1);
  a->CargarPosIdentidad(0.5f);
  EXPECT_EQ(Numeros(res->AutosPorPosicion), (std::vector<std::string>{"2/2QX", "1/1QX"}));
  EXPECT_LT(res->AutosPorPosicion[0].ultimoUpdate, res->AutosPorPosicion[1].ultimoUpdate);
  // A further report from the car behind moves it ahead only when it is further on.
  Frames(1);
  a->CargarPosIdentidad(0.6f);
  EXPECT_EQ(Numeros(res->AutosPorPosicion), (std::vector<std::string>{"1/1QX", "2/2QX"}));
  EXPECT_EQ(res->getCantAutos(), 2);  // an update replaces the row, never adds one
}

TEST_F(JXResultadosTest, AnAiCarPastSectorTwoRanksAheadOfThePlayerOnTheSameLap) {
  IAIdentidad* ia = Auto("9", "9QX");
  IAIdentidad* jugador = Auto("115", "Jugador");
  Frames(1);
  jugador->InfoVuelta(2, 80.0f, 79.0f, 0);  // the player's timing always reports sector 0
  ia->InfoVuelta(2, 81.0f, 80.0f, 2);
  EXPECT_EQ(Numeros(res->AutosPorVueltas), (std::vector<std::string>{"9/9QX", "115/Jugador"}));
  EXPECT_EQ(res->getResultadoRace(), 2);
  // A lap ahead beats any sector.
  jugador->InfoVuelta(3, 80.0f, 79.0f, 0);
  EXPECT_EQ(res->getResultadoRace(), 1);
  EXPECT_EQ(res->getVueltasJugador(), 3);
}

TEST_F(JXResultadosTest, InfoVueltaReportsToTheLapListThenTheRunningOrder) {
  IAIdentidad* a = Auto("5", "5QX");
  Frames(1);
  Frames(1);
  a->InfoVuelta(1, 90.0f, 90.0f, 1);
  ASSERT_EQ(res->AutosPorPosicion.size(), 1u);
  ASSERT_NE(res->BuscarAutoPorNumVuelta("5"), nullptr);
  EXPECT_EQ(res->BuscarAutoPorNumVuelta("5")->sectores, 1);
  EXPECT_EQ(res->BuscarAutoPorNumVuelta("5")->ultimoUpdate, 2.0f);
  EXPECT_EQ(res->BuscarAutoPorNumPos("5")->mejorTiempo, 90.0f);
  EXPECT_EQ(res->BuscarAutoPorNum("5")->ultimoUpdate, 0.0f);  // the creation list does not stamp frames
}

TEST_F(JXResultadosTest, ThePlayersCarAndItsChampionshipTwinKeepSeparateRows) {
  IAIdentidad* twin = Auto("115", "115QX2023", "Rival");
  IAIdentidad* jugador = Auto("115", "Jugador", "Ana");
  Frames(1);
  EXPECT_EQ(res->Autos.size(), 2u);
  twin->InfoVuelta(1, 70.0f, 70.0f, 0);
  jugador->InfoVuelta(2, 71.0f, 71.0f, 0);
  twin->CargarPosIdentidad(0.3f);
  EXPECT_EQ(Numeros(res->AutosPorVueltas), (std::vector<std::string>{"115/Jugador", "115/115QX2023"}));
  EXPECT_EQ(res->getCantAutos(), 2);
  EXPECT_EQ(res->getPosicion(), 1);
  EXPECT_EQ(res->BuscarAutoPorIDVueltas("115QX2023")->nombre, "Rival");
  EXPECT_EQ(res->getResultadoRacePiloto("115QX2023"), 2);
}

TEST_F(JXResultadosTest, ReiniciarEmptiesTheLiveListsAndCarsReenterWithTheirFirstReport) {
  IAIdentidad* a = Auto("1", "1QX");
  Auto("2", "2QX");
  Frames(1);
  a->InfoVuelta(1, 60.0f, 60.0f, 0);
  res->AutosClasificacion.push_back(res->Autos.front());
  res->ReiniciarResultados();
  EXPECT_TRUE(res->Autos.empty());
  EXPECT_TRUE(res->AutosPorVueltas.empty());
  EXPECT_TRUE(res->AutosPorPosicion.empty());
  EXPECT_EQ(res->AutosClasificacion.size(), 1u);
  a->IdentidadStart();
  a->InfoVuelta(0, 1e13f, 1e13f, 1);
  EXPECT_EQ(Numeros(res->AutosPorVueltas), (std::vector<std::string>{"1/1QX"}));
}

TEST_F(JXResultadosTest, CreationListIsKeptByBestTime) {
  IAIdentidad* lento = Auto("1", "1QX");
  Frames(1);
  lento->mejorTiempo = 80.0f;
  IAIdentidad* rapido = Auto("2", "2QX");
  Frames(1);
  (void)rapido;
  // The new car has no time (1e13): the slow car's re-registration sorts ahead of it.
  res->AgregarAuto(*lento);
  EXPECT_EQ(Numeros(res->Autos), (std::vector<std::string>{"1/1QX", "2/2QX"}));
  EXPECT_EQ(res->Autos.size(), 2u);
}


TEST_F(JXResultadosTest, RepeatedReportsAllocateNothing) {
  std::vector<IAIdentidad*> autos;
  for (int i = 0; i < 22; ++i) autos.push_back(Auto(std::to_string(i), "Piloto con un nombre largo " + std::to_string(i)));
  Frames(1);
  for (IAIdentidad* a : autos) a->InfoVuelta(0, 1e13f, 1e13f, 0);
  AllocationCounter allocations;
  for (int vuelta = 1; vuelta < 4; ++vuelta)
    for (size_t i = 0; i < autos.size(); ++i) {
      autos[i]->InfoVuelta(vuelta, 80.0f, 80.0f, static_cast<int>(i % 3));
      autos[i]->CargarPosIdentidad(static_cast<float>(i) / 22.0f);
    }
  EXPECT_EQ(allocations.count(), 0u);
}
