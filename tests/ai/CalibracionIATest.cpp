#include <gtest/gtest.h>

#include "../../tools/calibracion/MedicionIA.h"
#include "EngineFixture.h"
#include "data/BDTiemposReferencia.h"

// The reference times the classification draws the AI's qualifying laps
// from must match what the AI does on track: a seeded run of the field on
// one track at the lowest and the highest difficulty lands within a few
// percent of the committed times (re-run tools/calibracion when it does not).
namespace {

struct Caso {
  int dificultad;
  bool baja;  // compares with tiempoDificultadBaja, else tiempoDificultadAlta
};

class CalibracionIA : public EngineFixture, public ::testing::WithParamInterface<Caso> {};

TEST_P(CalibracionIA, ReferenceTimesMatchASeededAiRun) {
  BDTiemposReferencia ref;
  ASSERT_TRUE(BDTiemposReferencia::Cargar("QX2023", ref));
  const TiempoReferencia* t = ref.BuscarPorCircuito("Toay");
  ASSERT_NE(t, nullptr);
  const MedicionIA::Resultado r = MedicionIA::Medir("Toay", "QX2023", GetParam().dificultad, 2027);
  ASSERT_TRUE(r.ok);
  const float esperado = GetParam().baja ? t->tiempoDificultadBaja : t->tiempoDificultadAlta;
  EXPECT_NEAR(r.mediana / esperado, 1.0f, 0.03f) << r.mediana << " s measured, " << esperado << " s committed";
}

INSTANTIATE_TEST_SUITE_P(Toay, CalibracionIA, ::testing::Values(Caso{50, true}, Caso{120, false}),
                         [](const auto& i) { return i.param.baja ? std::string("Baja") : std::string("Alta"); });

}  // namespace
