#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../tools/calibracion/MedicionIA.h"
#include "EngineFixture.h"
#include "data/BDTiemposReferencia.h"

// The reference times the classification draws the AI's qualifying laps
// from must match what the AI does on track: the time the draw gives at a
// difficulty (the line through the two committed times) lands within a few
// percent of a seeded run of the field on one track, at the lowest, the
// default and the highest difficulty (re-run tools/calibracion when it does not).
namespace {

class CalibracionIA : public EngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CalibracionIA, TheDrawnTimeMatchesASeededAiRun) {
  BDTiemposReferencia ref;
  ASSERT_TRUE(BDTiemposReferencia::Cargar("QX2023", ref));
  const TiempoReferencia* t = ref.BuscarPorCircuito("Toay");
  ASSERT_NE(t, nullptr);
  const int dificultad = GetParam();
  const MedicionIA::Resultado r = MedicionIA::Medir("Toay", "QX2023", dificultad, 2027);
  ASSERT_TRUE(r.ok);
  // The classification's factor: (difficulty - 50) / 70, clamped to 0..1.
  const float f = std::clamp((dificultad - 50) / 70.0f, 0.0f, 1.0f);
  const float sorteado = t->tiempoDificultadBaja + (t->tiempoDificultadAlta - t->tiempoDificultadBaja) * f;
  EXPECT_NEAR(r.mediana / sorteado, 1.0f, 0.05f) << r.mediana << " s measured, " << sorteado << " s drawn";
}

INSTANTIATE_TEST_SUITE_P(Toay, CalibracionIA, ::testing::Values(50, 90, 120),
                         [](const auto& i) { return "Dificultad" + std::to_string(i.param); });

}  // namespace
