/*
 * Drives emitters, event instances and buses with a recorder as the audio backend, so no sound is
 * needed to check them. Calls made on those objects reach the recorder as typed entries, which the
 * tests then count or read back, latest first. Each test starts from reset audio state with a
 * newly installed recorder.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Audio.h"
#include "platform/AudioBus.h"
#include "platform/AudioEmitter.h"
#include "platform/AudioEventInstance.h"
#include "platform/AudioRecorder.h"
#include "platform/GameObject.h"

class AudioTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Audio::Reset();
    grabador = &AudioRecorder::Install();
  }
  void TearDown() override {
    // The engine goes down first, while the recorder is still the backend, so audio calls made
    // during that teardown still have somewhere to go.
    EngineFixture::TearDown();
    Audio::SetBackend(nullptr);
    Audio::Reset();
  }
  using Tipo = AudioRecorder::Tipo;
  AudioRecorder* grabador = nullptr;
};

TEST_F(AudioTest, AnEmitterPlaysItsEventWithNamedParametersAtItsObject) {
  GameObject* o = GameObject::Create("Auto");
  o->transform->localPosition = {1, 2, 3};
  auto* e = o->AddComponent<AudioEmitter>();
  e->SetEvent("event:/autos/Prototipo");
  e->Play();
  ASSERT_TRUE(e->IsPlaying());
  EXPECT_EQ(grabador->Contar(Tipo::Inicio, "event:/autos/Prototipo"), 1);
  EXPECT_EQ(grabador->Ultima(Tipo::Inicio)->posicion, Vector3(1, 2, 3));
  // Asking for a name again gives the same index, so a caller can look it up once and keep it.
  const int rpm = e->ParameterIndex("RPM");
  EXPECT_EQ(e->ParameterIndex("RPM"), rpm);
  e->SetParameterByIndex(rpm, 4000);
  e->SetParameterByIndex(rpm, 4000);  // unchanged: nothing to tell the backend
  e->SetParameter("Acelerador", 0.5f);
  // Two entries from three calls: RPM once, Acelerador once.
  EXPECT_EQ(grabador->Contar(Tipo::Parametro), 2);
  EXPECT_EQ(grabador->Ultima(Tipo::Parametro, "", "RPM")->valor, 4000.0f);
  EXPECT_FLOAT_EQ(e->GetParameter("Acelerador"), 0.5f);
  EXPECT_FLOAT_EQ(e->GetParameter("Nada"), 0.0f);
  // Pause and stop.
  e->SetPaused(true);
  EXPECT_TRUE(e->paused());
  e->SetPaused(true);
  EXPECT_EQ(grabador->Contar(Tipo::Pausa), 1);
  e->Stop();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(grabador->Ultima(Tipo::Fin)->valor, 1.0f);  // faded
}

TEST_F(AudioTest, AnInstanceKeepsAFixedNumberOfParameters) {
  auto i = Audio::CreateInstance("event:/x");
  // Indices are handed out in order of first request, so asking for a new name takes up a slot.
  // Once all are taken the answer is -1.
  for (int k = 0; k < AudioEventInstance::kMaxParameters; ++k) EXPECT_EQ(i->ParameterIndex("p" + std::to_string(k)), k);
  EXPECT_EQ(i->ParameterIndex("demasiado"), -1);
  i->SetParameter("demasiado", 3.0f);  // ignored
  EXPECT_EQ(i->parameterCount(), AudioEventInstance::kMaxParameters);
}

TEST_F(AudioTest, BusesStopWhatPlaysThroughThemAndCarryAVolume) {
  auto motor = Audio::CreateInstance("event:/autos/Cupe");
  auto radio = Audio::CreateInstance("event:/spotter/verde");
  motor->Start();
  radio->Start();
  struct Caso {
    const char* bus;
    bool motor, radio;
  };
  // Bus names match the event's folder whatever their case, while the root and Master contain both
  // events.
  for (const Caso& c : {Caso{"bus:/autos", true, false}, Caso{"Bus:/SPOTTER", false, true}, Caso{"Bus:/", true, true},
                        Caso{"bus:/Master", true, true}}) {
    SCOPED_TRACE(c.bus);
    EXPECT_EQ(Audio::GetBus(c.bus)->Contains(motor->path()), c.motor);
    EXPECT_EQ(Audio::GetBus(c.bus)->Contains(radio->path()), c.radio);
  }
  Audio::GetBus("bus:/autos")->StopAllEvents(AudioStopMode::Immediate);
  EXPECT_FALSE(motor->isPlaying());
  EXPECT_TRUE(radio->isPlaying());
  Audio::GetBus("Bus:/")->StopAllEvents(AudioStopMode::AllowFadeout);
  EXPECT_FALSE(radio->isPlaying());
  EXPECT_EQ(grabador->Ultima(Tipo::BusStop, "Bus:/")->valor, 1.0f);
  AudioBus* master = Audio::GetBus("bus:/Master");
  // Looking a bus up again returns the same object, so the pointer can be kept.
  EXPECT_EQ(Audio::GetBus("bus:/Master"), master);
  master->SetVolume(0.5f);
  EXPECT_EQ(grabador->Ultima(Tipo::BusVolumen, "bus:/Master")->valor, 0.5f);
  Audio::PlayOneShot("event:/autos/V8/cambio", {4, 0, 1});
  // A one-shot returns no instance to query; its entry must exist before the next line
  // dereferences it.
  ASSERT_NE(grabador->Ultima(Tipo::OneShot, "event:/autos/V8/cambio"), nullptr);
  EXPECT_EQ(grabador->Ultima(Tipo::OneShot)->posicion, Vector3(4, 0, 1));
}
