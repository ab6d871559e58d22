/*
 * Checks how the classification component orders cars as their identities report. Cars are created
 * first and register during the next frame, so each test runs Frames before it sends reports or
 * reads the lists. From then on a lap report updates the lap list and then the running order, a
 * track-fraction report updates the running order, and the creation list changes through
 * registration. Tests read the public row vectors directly as well as the lookup methods. The last
 * test replays random reports against a small model of both sorted lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "race/JXResultados.h"

namespace {
// Puts one classification component on a tagged manager object before any car exists, so it is
// already there when the identities register. The fixture keeps a plain pointer to it and never
// deletes it.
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
  // Rows are shown as number/id because the number alone is not unique: the player's 115 and a
  // rival's 115 give "115/Jugador" and "115/115QX2023".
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
  // The player was created last of three, and with no laps or fractions to separate the cars that
  // order is also the ranking, hence 3.
  EXPECT_EQ(res->getPosicion(), 3);
  EXPECT_EQ(res->getCantAutos(), 3);
  EXPECT_EQ(res->getResultadoRace(), 3);
  EXPECT_EQ(res->getResultadoRacePiloto("3QX"), 2);
  // Places count from 1, so 0 is free to mean that no car has this id.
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
  // Both cars start at fraction 0, so this report alone moves car 2 ahead. Car 1 reaches the same
  // fraction one frame later, and its larger frame stamp keeps it behind.
  b->CargarPosIdentidad(0.5f);
  Frames(1);
  a->CargarPosIdentidad(0.5f);
  EXPECT_EQ(Numeros(res->AutosPorPosicion), (std::vector<std::string>{"2/2QX", "1/1QX"}));
  EXPECT_LT(res->AutosPorPosicion[0].ultimoUpdate, res->AutosPorPosicion[1].ultimoUpdate);
  // A further report from the car behind moves it ahead only when it is further on.
  Frames(1);
  // The fraction is compared before the frame stamp: 0.6 beats 0.5 although this report is the
  // newer one.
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
  // This place comes from the lap list, where sector 2 beats sector 0. The running order does not
  // compare sectors, and there the player, who reported first in this frame, would still lead.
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
  // Rows in the sorted lists are stamped with the frame count at the report, which is 2 after the
  // two Frames(1) calls above.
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
  // Laps outrank the track fraction: the player's 2 laps beat the twin's 1 lap, even though the
  // twin reported 0.3 and the player no fraction.
  EXPECT_EQ(res->getPosicion(), 1);
  EXPECT_EQ(res->BuscarAutoPorIDVueltas("115QX2023")->nombre, "Rival");
  EXPECT_EQ(res->getResultadoRacePiloto("115QX2023"), 2);
}

TEST_F(JXResultadosTest, ReiniciarEmptiesTheLiveListsAndCarsReenterWithTheirFirstReport) {
  IAIdentidad* a = Auto("1", "1QX");
  Auto("2", "2QX");
  Frames(1);
  a->InfoVuelta(1, 60.0f, 60.0f, 0);
  // Puts a row in the qualifying list by hand, to show that the reset leaves that list alone while
  // it empties the other three.
  res->AutosClasificacion.push_back(res->Autos.front());
  res->ReiniciarResultados();
  EXPECT_TRUE(res->Autos.empty());
  EXPECT_TRUE(res->AutosPorVueltas.empty());
  EXPECT_TRUE(res->AutosPorPosicion.empty());
  EXPECT_EQ(res->AutosClasificacion.size(), 1u);
  a->IdentidadStart();
  a->InfoVuelta(0, 1e13f, 1e13f, 1);
  // Car 2 has not reported since the reset, so car 1 is alone in the lap list.
  EXPECT_EQ(Numeros(res->AutosPorVueltas), (std::vector<std::string>{"1/1QX"}));
}

TEST_F(JXResultadosTest, CreationListIsKeptByBestTime) {
  IAIdentidad* lento = Auto("1", "1QX");
  Frames(1);
  // The time is written straight to the identity without a report, so it is the later AgregarAuto
  // call that carries it into the creation list.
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
  // The ids are longer than the small-string buffer of common standard libraries, so building a
  // new copy of one during a report would show up as an allocation.
  for (int i = 0; i < 22; ++i) autos.push_back(Auto(std::to_string(i), "Piloto con un nombre largo " + std::to_string(i)));
  Frames(1);
  // One round of reports before counting starts lets the lists do any first-time growth outside
  // the measured part.
  for (IAIdentidad* a : autos) a->InfoVuelta(0, 1e13f, 1e13f, 0);
  AllocationCounter allocations;
  for (int vuelta = 1; vuelta < 4; ++vuelta)
    for (size_t i = 0; i < autos.size(); ++i) {
      autos[i]->InfoVuelta(vuelta, 80.0f, 80.0f, static_cast<int>(i % 3));
      autos[i]->CargarPosIdentidad(static_cast<float>(i) / 22.0f);
    }
  EXPECT_EQ(allocations.count(), 0u);
}

// The running order and the lap list after each of many reports are the ones
// a stable sort of the whole list gives with the reporting car's row taken to
// the back — also when a list was put out of order in between (the rows are
// public).
TEST_F(JXResultadosTest, TheListsAreAlwaysTheStableSortOfTheReports) {
  std::vector<IAIdentidad*> autos;
  for (int i = 0; i < 12; ++i) autos.push_back(Auto(std::to_string(i), std::to_string(i) + "QX"));
  Frames(1);
  struct Fila {
    std::string clave;
    int vueltas, sectores;
    float pos, cuadro;
  };
  const auto tomar = [](const std::vector<AutoResultado>& lista) {
    std::vector<Fila> m;
    for (const AutoResultado& r : lista) m.push_back({r.numero + "/" + r.id, r.vueltas, r.sectores, r.posicionCircuito, r.ultimoUpdate});
    return m;
  };
  std::vector<Fila> porPosicion = tomar(res->AutosPorPosicion), porVueltas = tomar(res->AutosPorVueltas);
  const auto antesPos = [](const Fila& a, const Fila& b) {
    if (a.vueltas != b.vueltas) return a.vueltas > b.vueltas;
    if (a.pos != b.pos) return a.pos > b.pos;
    return a.cuadro < b.cuadro;
  };
  // There is no frame tie-break here. Cars level on laps and sectors keep their list order, and as
  // a reporting row is first taken to the back, the latest reporter ends up behind its equals.
  const auto antesVueltas = [](const Fila& a, const Fila& b) {
    if (a.vueltas != b.vueltas) return a.vueltas > b.vueltas;
    return a.sectores > b.sectores;
  };
  // What the lists do with one car's report: its row to the back with its new values, a stable sort.
  const auto reporte = [](std::vector<Fila>& m, const IAIdentidad* car, auto antes) {
    const std::string clave = car->GetNumero() + "/" + car->GetID();
    auto it = std::find_if(m.begin(), m.end(), [&](const Fila& f) { return f.clave == clave; });
    // A failed ASSERT leaves only this lambda, not the test, but it does prevent erasing the end
    // iterator.
    ASSERT_NE(it, m.end());
    m.erase(it);
    m.push_back({clave, car->GetVueltas(), car->GetSectores(), car->GetPosicionC(), static_cast<float>(Time::frameCount())});
    std::stable_sort(m.begin(), m.end(), antes);
  };
  const auto claves = [](const std::vector<Fila>& m) {
    std::vector<std::string> out;
    for (const Fila& f : m) out.push_back(f.clave);
    return out;
  };
  uint32_t semilla = 7;
  const auto azar = [&](uint32_t n) {
    // The fixed seed gives the same sequence on each run, and unsigned overflow wraps by
    // definition. The low 8 bits are dropped because they repeat quickly in a generator of this
    // kind.
    semilla = semilla * 1664525u + 1013904223u;
    return (semilla >> 8) % n;
  };
  for (int paso = 0; paso < 400; ++paso) {
    // Time advances in about one step of three, so many reports share a frame stamp and their ties
    // are settled by list order alone.
    if (azar(3) == 0) Frames(1);
    if (azar(40) == 0) {
      const size_t a = azar(12), b = azar(12);
      // The same two rows are swapped in the real list and in the model. The next report must then
      // restore the order of the whole list; placing only the reporting row would leave the
      // swapped rows wrong.
      std::swap(res->AutosPorPosicion[a], res->AutosPorPosicion[b]);
      std::swap(porPosicion[a], porPosicion[b]);
    }
    IAIdentidad* car = autos[azar(12)];
    if (azar(4) == 0) {
      car->InfoVuelta(car->GetVueltas() + static_cast<int>(azar(2)), 80.0f, 80.0f, static_cast<int>(azar(3)));
      // A lap report touches both lists, so the model replays it on both, with the fraction the
      // car still has from before this step.
      reporte(porVueltas, car, antesVueltas);
      reporte(porPosicion, car, antesPos);
    }
    // Twelve cars share eight possible fractions, 0 to 7/8. Eighths are exact in a float, so equal
    // draws compare as truly equal.
    car->CargarPosIdentidad(static_cast<float>(azar(8)) / 8.0f);  // ties on purpose
    reporte(porPosicion, car, antesPos);
    ASSERT_EQ(Numeros(res->AutosPorPosicion), claves(porPosicion)) << "report " << paso;
    ASSERT_EQ(Numeros(res->AutosPorVueltas), claves(porVueltas)) << "report " << paso;
  }
}
