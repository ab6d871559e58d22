/*
 * Plays events through the Audio front end and judges the software mixer by ear, so to speak: a
 * capture built on the mixer is advanced in game time and the loudness of its left and right
 * channels is compared. The fixture installs a new MixerAudio backend before each of its tests and
 * removes it afterwards. A test triggers or changes a sound, advances the capture, then measures
 * only the tail of what was recorded. The last test leaves the fixture aside and goes through
 * AudioSystem's device instead.
 */
#include "platform/MixerAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioBus.h"
#include "platform/AudioCapture.h"
#include "platform/AudioSystem.h"
#include "platform/AudioEventInstance.h"
#include "platform/Files.h"
#include "platform/WavFile.h"
#include "platform/SoftwareMixer.h"

namespace {
constexpr int kRate = 48000;

// Left and right level; Rms first gathers sums of squares here and then turns them into roots in
// place.
struct Nivel {
  double izq = 0, der = 0;
};

// RMS of each channel over the last `seconds` of the capture.
Nivel Rms(const AudioCapture& c, float seconds) {
  const std::vector<float>& s = c.stereo();
  const size_t frames = s.size() / 2;
  // The min keeps the unsigned subtraction from wrapping when the capture is shorter than the
  // window; 0.5 s asks for 24000 frames.
  const size_t from = frames - std::min(frames, static_cast<size_t>(seconds * kRate));
  Nivel n;
  for (size_t i = from; i < frames; ++i) {
    n.izq += static_cast<double>(s[2 * i]) * s[2 * i];
    n.der += static_cast<double>(s[2 * i + 1]) * s[2 * i + 1];
  }
  // An empty window divides by 1, giving level 0 instead of NaN.
  const double count = std::max<size_t>(1, frames - from);
  n.izq = std::sqrt(n.izq / count);
  n.der = std::sqrt(n.der / count);
  return n;
}

class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<MixerAudio>(kRate);
    // Taken before the move below, which leaves `backend` empty.
    audio = backend.get();
    Audio::SetBackend(std::move(backend));
    Audio::SetListener(Vector3(0, 0, 0), Vector3(0, 0, 1));
    captura = std::make_unique<AudioCapture>(audio->mixer(), 10.0f);
  }
  void TearDown() override {
    Audio::Reset();
    Audio::SetBackend(nullptr);
  }
  void Avanzar(float seconds) {
    // Runs whole steps until the time is reached, so it can overshoot by up to about a step (0.017
    // s).
    for (float t = 0; t < seconds; t += 1.0f / 60) captura->Advance(1.0f / 60);
  }
  MixerAudio* audio = nullptr;
  std::unique_ptr<AudioCapture> captura;
};
}  // namespace

TEST_F(MixerAudioTest, EngineFollowsItsParametersAndItsPlace) {
  auto motor = Audio::CreateInstance("event:/autos/Prototipo");
  motor->Set3DPosition(Vector3(0, 0, 3));
  motor->Start();
  const int rpm = motor->ParameterIndex("RPM"), acel = motor->ParameterIndex("Acelerador");
  motor->SetParameterByIndex(rpm, 2500);
  motor->SetParameterByIndex(acel, 0);
  Avanzar(0.5f);
  // Measuring 0.3 s of the 0.5 s leaves the first 0.2 s for the new parameters to settle.
  const Nivel ralenti = Rms(*captura, 0.3f);
  motor->SetParameterByIndex(rpm, 7000);
  motor->SetParameterByIndex(acel, 1);
  Avanzar(0.5f);
  const Nivel lleno = Rms(*captura, 0.3f);
  EXPECT_GT(lleno.izq, 1.5 * ralenti.izq);
  EXPECT_NEAR(lleno.izq, lleno.der, 0.1 * lleno.izq);  // straight ahead: centred

  motor->Set3DPosition(Vector3(5, 0, 0));  // to the listener's right
  Avanzar(0.3f);
  const Nivel derecha = Rms(*captura, 0.2f);
  EXPECT_GT(derecha.der, 1.5 * derecha.izq);

  motor->Set3DPosition(Vector3(0, 0, 120));  // far down the straight
  Avanzar(0.3f);
  EXPECT_LT(Rms(*captura, 0.2f).izq, 0.1 * lleno.izq);
  EXPECT_EQ(audio->mixer().droppedCommands(), 0u);
}

TEST_F(MixerAudioTest, RadioLinesAndGearCuesPlayOnce) {
  EXPECT_GE(audio->clipsLoaded(), 42);  // two voice sets, seven lines, three takes
  Audio::PlayOneShot("event:/spotter/1/largaron2", Vector3(30, 0, 0));
  Avanzar(1.0f);
  const Nivel voz = Rms(*captura, 1.0f);
  EXPECT_GT(voz.izq, 0.02);
  EXPECT_NEAR(voz.izq, voz.der, 1e-6);  // in the ears, wherever the car is
  Avanzar(4.0f);
  // An RMS of exactly zero needs every sample in the window to be zero, so a faint tail would fail
  // here.
  EXPECT_EQ(Rms(*captura, 0.5f).izq, 0.0);  // over

  Audio::PlayOneShot("event:/autos/V8/cambio", Vector3(0, 0, 2));
  Avanzar(0.2f);
  EXPECT_GT(Rms(*captura, 0.2f).izq, 0.005);
  Avanzar(0.5f);
  EXPECT_EQ(Rms(*captura, 0.3f).izq, 0.0);
  Audio::PlayOneShot("event:/no/existe", Vector3());  // unknown: silent, no voice kept
  Avanzar(0.1f);
  EXPECT_EQ(Rms(*captura, 0.1f).izq, 0.0);
}

TEST_F(MixerAudioTest, MasterVolumeAndStopAllWithFade) {
  auto motor = Audio::CreateInstance("event:/autos/Berlina");
  motor->Set3DPosition(Vector3(0, 0, 2));
  motor->Start();
  motor->SetParameter("RPM", 5000);
  motor->SetParameter("Acelerador", 1);
  Avanzar(0.5f);
  const double lleno = Rms(*captura, 0.3f).izq;
  Audio::GetBus("bus:/Master")->SetVolume(0.5f);
  Avanzar(0.5f);
  // Half volume must land between 0.42 and 0.58 of the full level.
  EXPECT_NEAR(Rms(*captura, 0.3f).izq, 0.5 * lleno, 0.08 * lleno);

  Audio::GetBus("Bus:/")->StopAllEvents(AudioStopMode::AllowFadeout);
  Avanzar(0.1f);
  EXPECT_GT(Rms(*captura, 0.05f).izq, 0.05 * lleno);  // still fading
  Avanzar(1.0f);
  // The window starts 0.8 s after the stop, so the fade must have ended by then.
  EXPECT_EQ(Rms(*captura, 0.3f).izq, 0.0);
}

TEST_F(MixerAudioTest, CaptureWritesAWavOfTheGameTime) {
  Audio::PlayOneShot("event:/spotter/0/verde0", Vector3());
  Avanzar(0.5f);
  EXPECT_NEAR(captura->seconds(), 0.5f, 0.02f);
  const std::string ruta = ::testing::TempDir() + "captura_audio.wav";
  ASSERT_TRUE(captura->Write(ruta));
  SoundClip leido;
  std::string problema;
  const auto bytes = Files::ReadAll(ruta);
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(WavFile::Decode(*bytes, leido, problema)) << problema;
  EXPECT_EQ(leido.sampleRate, kRate);
  // The capture interleaves two channels, while the decoded clip holds one sample per frame, hence
  // the half.
  EXPECT_EQ(leido.samples.size(), captura->stereo().size() / 2);
}

TEST(AudioSystem, OpensADeviceEvenWithoutASoundCardAndShutsDownCleanly) {
  ASSERT_TRUE(AudioSystem::StartDevice());
  auto motor = Audio::CreateInstance("event:/autos/Cupe");
  motor->Start();
  motor->SetParameter("RPM", 4000);
  // `motor` is still in scope here, so the instance handle outlives the shutdown.
  AudioSystem::Shutdown();  // stops the device thread before the mixer goes
  EXPECT_EQ(Audio::backend(), nullptr);
}
