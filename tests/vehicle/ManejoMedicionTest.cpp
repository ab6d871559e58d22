/*
 * Prints driving figures for comparing cars and setups by eye; beyond checking that the data
 * loads, it asserts nothing about them. One test goes through the models of three categories, the
 * other through the default car's slides.
 */
#include <cstdio>
#include <set>

#include "PruebaManejo.h"
#include "data/BDAutos.h"

class ManejoMedicion : public PruebaManejo {};

// Prints the driving figures of every car model (run by hand with
// --gtest_also_run_disabled_tests; the tuning test asserts the default car's).
TEST_F(ManejoMedicion, DISABLED_Figuras) {
  for (const char* cat : {"QX2023", "TP2023", "LeyendasQX"}) {
    BDAutos bd;
    ASSERT_TRUE(BDAutos::Cargar(cat, bd));
    std::set<std::string> vistos;
    for (const Auto& a : bd.autos) {
      // Cars that share a prefab are measured once, under the first id found.
      if (!vistos.insert(a.prefab).second) continue;
      Engine::Get().Reset();
      ASSERT_TRUE(Cargar("Toay", a.id, cat));
      Poner(0);
      const float t100 = CeroACien();
      // Carries on from the 0-100 run without Poner, since full throttle is still applied and the
      // car is already moving.
      const float vmax = Maxima();
      Poner(0);
      float rod = 0;
      const float d150 = Frenada(150, rod);
      Poner(0);
      const float lat = LateralPico(100);
      Poner(1);
      const float t100p = CeroACien();
      Poner(1);
      const float latp = LateralPico(100);
      float derrape = 0, yaw = 0, arriba = 0, derrapePasto = 0;
      Poner(0);
      Trompo(130, 2.5f, derrape, yaw, arriba);
      Poner(1);
      // Overwrites the asphalt run's yaw and arriba; just the two slip angles are printed.
      Trompo(130, 2.5f, derrapePasto, yaw, arriba);
      std::printf("  flick a 130 acelerando: derrape %.0f° asfalto, %.0f° pasto\n", derrape, derrapePasto);
      // The percentage is the gap to the chart: 285 reached of 300 prints as -5.0%.
      std::printf("%-16s %5d kg  0-100 %.2f s  max %.1f/%d (%+.1f%%)  150-0 %.1f m (rueda %.2f)  lat %.2f g | pasto 0-100 %.2f s lat %.2f g\n",
                  a.prefab.c_str(), static_cast<int>(rb->mass), t100, vmax, control->VelocidadMaxima,
                  100.0f * (vmax / static_cast<float>(control->VelocidadMaxima) - 1.0f), d150, rod, lat, t100p, latp);
    }
  }
}

// Two pads, two speeds and two pedals make eight runs, each set down at rest first so that no
// slide carries over into the next.
TEST_F(ManejoMedicion, DISABLED_Trompos) {
  ASSERT_TRUE(Cargar("Toay", "115QX2023"));
  for (int pad : {0, 1})
    for (float v : {80.0f, 130.0f})
      for (bool frenando : {false, true}) {
        Poner(pad);
        float derrape = 0, yaw = 0, arriba = 0;
        Trompo(v, 2.5f, derrape, yaw, arriba, frenando);
        std::printf("pad %d a %.0f %s: derrape %.0f°, yaw después %.2f, arriba %.2f\n", pad, v,
                    frenando ? "frenando" : "acelerando", derrape, yaw, arriba);
      }
}
