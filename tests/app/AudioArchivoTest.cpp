#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CorrerJuego.h"
#include "TestFolders.h"
#include "platform/Files.h"
#include "platform/SoftwareMixer.h"
#include "platform/WavFile.h"

// A headless run can write what the player would have heard: the race
// start's engines (the lights go out at 9 s) in a WAV of game time.
TEST(AudioArchivo, AHeadlessRunWritesTheSoundOfItsGameTime) {
  const std::string dir = TestFolders::Fresh("audio");
  const std::string wav = dir + "/salida.wav";
  const GameRun r = RunGame("--headless --escena Toay --modo carrera --tipo-carrera final --cuadros 660 --semilla 4 "
                            "--audio-archivo " + wav, dir);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto bytes = Files::ReadAll(wav);
  ASSERT_TRUE(bytes);
  SoundClip clip;
  std::string problema;
  ASSERT_TRUE(WavFile::Decode(*bytes, clip, problema)) << problema;
  EXPECT_NEAR(static_cast<double>(clip.samples.size()) / clip.sampleRate, 11.0, 0.05);
  auto rms = [&](double desde, double hasta) {
    double s = 0;
    const size_t a = static_cast<size_t>(desde * clip.sampleRate), b = static_cast<size_t>(hasta * clip.sampleRate);
    for (size_t i = a; i < b; ++i) s += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return std::sqrt(s / static_cast<double>(b - a));
  };
  EXPECT_GT(rms(1, 7), 0.005);               // the field idling on the grid
  EXPECT_GT(rms(9.5, 11), 2.0 * rms(1, 7));  // and going at the green

  EXPECT_EQ(RunGame("--audio-archivo " + wav, dir).code, 2);  // only with --headless
}
