/*
 * Checks the car's sound component against a recording audio backend, so each test can count the
 * events started and read back their parameters. The fixture wires emitter, sound and controller
 * together by hand. A test then sets the sound's name and ceiling, gives the event route, and
 * calls Update or Cambio itself rather than running frames.
 */
#include <gtest/gtest.h>

#include "AutoDePrueba.h"
#include "platform/Audio.h"
#include "platform/AudioEmitter.h"
#include "platform/AudioRecorder.h"
#include "platform/Time.h"
#include "vehicle/JXSonido.h"

class JXSonidoTest : public AutoDePrueba {
 protected:
  void SetUp() override {
    AutoDePrueba::SetUp();
    Audio::Reset();
    grabador = &AudioRecorder::Install();
    Armar();
    emisor = autoObj->AddComponent<AudioEmitter>();
    sonido = autoObj->AddComponent<JXSonido>();
    sonido->controlador = c;
    sonido->emisorMotor = emisor;
    c->Sonido = sonido;
    c->Auto = nullptr;
  }
  // The base teardown runs while the recorder is still installed; the backend is detached
  // afterwards, so the next test does not inherit it.
  void TearDown() override {
    AutoDePrueba::TearDown();
    Audio::SetBackend(nullptr);
    Audio::Reset();
  }
  AudioRecorder* grabador = nullptr;
  AudioEmitter* emisor = nullptr;
  JXSonido* sonido = nullptr;
};

TEST_F(JXSonidoTest, TheEngineLoopFollowsRevolutionsAndThrottleUnderItsCeiling) {
  sonido->SetearDatos("V6", 7000);
  c->SetearObjetos(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, "event:/autos/Cupe");
  EXPECT_TRUE(emisor->IsPlaying());
  EXPECT_EQ(grabador->Contar(AudioRecorder::Tipo::Inicio, "event:/autos/Cupe"), 1);
  // 7600 is held to the 7000 given to SetearDatos, while 3000 further down passes through
  // unchanged.
  c->RPM = 7600;  // above the sound's ceiling
  c->Acelerador = 0.4f;
  sonido->Update();
  EXPECT_FLOAT_EQ(emisor->GetParameter("RPM"), 7000.0f);
  EXPECT_FLOAT_EQ(emisor->GetParameter("Acelerador"), 0.4f);
  c->RPM = 3000;
  sonido->Update();
  EXPECT_FLOAT_EQ(emisor->GetParameter("RPM"), 3000.0f);
  // The loop pauses with game time and resumes with it.
  Time::SetTimeScale(0.0f);
  sonido->Update();
  EXPECT_TRUE(emisor->paused());
  Time::SetTimeScale(1.0f);
  sonido->Update();
  EXPECT_FALSE(emisor->paused());
}

TEST_F(JXSonidoTest, TheGearCueIsNamedBySoundNameAlone) {
  autoObj->transform->localPosition = {3, 0, 7};
  for (const char* ruta : {"event:/autos/Cupe", "event:/autos/Berlina"}) {
    sonido->SetearDatos("L4", 8000);
    sonido->SetearRuta(ruta);
    sonido->Cambio();
  }
  // Two routes share the name L4, so both cues land on one event; a cue built from the route would
  // split the count.
  EXPECT_EQ(grabador->Contar(AudioRecorder::Tipo::OneShot, "event:/autos/L4/cambio"), 2);
  EXPECT_EQ(grabador->Ultima(AudioRecorder::Tipo::OneShot)->posicion, Vector3(3, 0, 7));
}
