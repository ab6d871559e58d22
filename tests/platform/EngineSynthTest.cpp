#include "platform/EngineSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kRate = 48000;

std::vector<float> Render(const char* event, float rpm, float throttle, float seconds) {
  EngineSynth synth;
  synth.Configure(EngineSynth::ProfileFor(event), kRate, 1234);
  synth.SetTargets(rpm, throttle);
  std::vector<float> warm(kRate / 4, 0.0f);
  synth.Render(warm.data(), static_cast<int>(warm.size()), 1.0f);  // let the glide settle
  std::vector<float> out(static_cast<size_t>(seconds * kRate), 0.0f);
  synth.Render(out.data(), static_cast<int>(out.size()), 1.0f);
  return out;
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

// The shortest period (1 to 25 ms) whose autocorrelation comes within 10 % of
// the strongest, as a frequency: the usual guard against octave errors.
double Fundamental(const std::vector<float>& s) {
  std::vector<double> acc(kRate / 40, 0.0);
  double strongest = 0;
  for (int lag = kRate / 1000; lag < kRate / 40; ++lag) {
    for (size_t i = 0; i + static_cast<size_t>(lag) < s.size(); ++i) acc[lag] += s[i] * s[i + static_cast<size_t>(lag)];
    strongest = std::max(strongest, acc[lag]);
  }
  for (int lag = kRate / 1000 + 1; lag + 1 < kRate / 40; ++lag)
    if (acc[lag] >= 0.9 * strongest && acc[lag] >= acc[lag - 1] && acc[lag] >= acc[lag + 1])
      return static_cast<double>(kRate) / lag;
  return 0;
}

// Mean rate of sign changes: a rough measure of how bright a sound is.
double Crossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n / (static_cast<double>(s.size()) / kRate);
}
}  // namespace

TEST(EngineSynth, PitchFollowsTheFiringRate) {
  // A four-cylinder fires twice a revolution: 3000 rpm is 100 Hz, 6000 rpm 200 Hz.
  struct Caso { float rpm; double hz; } casos[] = {{3000, 100}, {6000, 200}, {4500, 150}};
  for (const Caso& c : casos) {
    const double f = Fundamental(Render("event:/autos/Berlina", c.rpm, 1.0f, 0.25f));
    EXPECT_NEAR(f, c.hz, c.hz * 0.04) << c.rpm << " rpm";
  }
}

TEST(EngineSynth, ThrottleMakesItLouderAndEachEngineSoundsItsOwn) {
  const double fuera = Rms(Render("event:/autos/Prototipo", 5000, 0.0f, 0.3f));
  const double carga = Rms(Render("event:/autos/Prototipo", 5000, 1.0f, 0.3f));
  EXPECT_GT(carga, 1.6 * fuera);
  EXPECT_GT(fuera, 0.01);   // still audible off the throttle
  EXPECT_LT(carga, 0.9);    // headroom left for the mix

  const double mono = Crossings(Render("event:/autos/Monoplaza", 6000, 1.0f, 0.3f));
  const double clasico = Crossings(Render("event:/autos/Clasico", 6000, 1.0f, 0.3f));
  EXPECT_GT(mono, 1.3 * clasico);
}

TEST(EngineSynth, StoppedOrNonsenseInputIsSilentAndFinite) {
  EXPECT_LT(Rms(Render("event:/autos/Cupe", 0.0f, 1.0f, 0.1f)), 1e-3);
  for (float v : Render("event:/autos/Cupe", NAN, INFINITY, 0.05f)) ASSERT_TRUE(std::isfinite(v));
  for (float v : Render("event:/autos/Desconocido", 90000.0f, 1.0f, 0.05f)) ASSERT_TRUE(std::isfinite(v));
}

TEST(EngineSynth, GearCueIsShortAndDiffersByEngine) {
  auto cue = [](const char* name) {
    GearShiftSynth g;
    g.Configure(name, kRate, 9);
    g.Trigger();
    std::vector<float> out(kRate / 2, 0.0f);
    EXPECT_FALSE(g.Render(out.data(), static_cast<int>(out.size()), 1.0f));  // over within 0.5 s
    return out;
  };
  const std::vector<float> v8 = cue("V8"), l4 = cue("L4");
  EXPECT_GT(Rms(v8), 0.01);
  double tail = 0;
  for (size_t i = kRate / 5; i < v8.size(); ++i) tail += std::fabs(v8[i]);
  EXPECT_EQ(tail, 0.0);  // silent after 0.2 s
  EXPECT_NE(Rms(v8), Rms(l4));
}
