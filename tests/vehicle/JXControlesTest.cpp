/*
 * Feeds touch buttons, tilt readings, keys and mouse through a scripted input backend and checks
 * what JXControles passes on to the controller and the cameras. Preparar builds the car of
 * AutoDePrueba, adds a camera group and the controls, and runs one frame to start them. After that
 * each test alternates between changing the input and running frames of 0.02 s, because held
 * steering and keys take effect in the steps, while the button methods for throttle, brake,
 * reverse and cameras act at once. Stored options have to be saved before Preparar.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AutoDePrueba.h"
#include "platform/Input.h"
#include "platform/ScriptedInput.h"
#include "platform/Time.h"
#include "vehicle/JXCamaras.h"
#include "vehicle/JXControles.h"
#include "vehicle/SelectorControles.h"

class JXControlesTest : public AutoDePrueba {
 protected:
  // The scripted backend goes in before anything runs a frame, so no real device is read. The
  // argument picks the starting mode: true reads keys, false listens to the on-screen buttons.
  void Preparar(bool teclado) {
    guion = &ScriptedInput::Install();
    Armar();
    GameObject* grupo = GameObject::Create("Camaras", autoObj->transform);
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n, grupo->transform);
    GameObject* espejo = GameObject::Create("Espejo", autoObj->transform);
    camaras = autoObj->AddComponent<JXCamaras>();
    camaras->camaras = grupo;
    camaras->camaraReversa = espejo;
    controles = autoObj->AddComponent<JXControles>();
    controles->auto_ = c;
    controles->camaras = camaras;
    controles->Teclado = teclado;
    // With round factors the expected steering can be worked out by hand: each held step adds 0.1,
    // and each free step halves what is left.
    controles->fuerzaDireccion = 0.1f;
    controles->fuerzaCentrado = 0.5f;
    Frames(1, 0.02f);
  }
  // Detaches the scripted input before the base fixture takes the scene down, so the next test
  // does not inherit its keys.
  void TearDown() override {
    Input::SetBackend(nullptr);
    AutoDePrueba::TearDown();
  }
  ScriptedInput* guion = nullptr;
  JXCamaras* camaras = nullptr;
  JXControles* controles = nullptr;
};

TEST_F(JXControlesTest, TiltSteersByTheSidewaysReadingScaledAndNormalised) {
  struct Caso {
    float ax, ay, sensibilidad, direccion;
  };
  // The reading is multiplied by the gain and by 1.5, then limited to 1 either way: 0.5 × 1 × 1.5
  // = 0.75, while 0.5 × 2 × 1.5 = 1.5 becomes 1. Only readings longer than 1 are normalised, so
  // 0.9, 0.9 counts as 0.7071, but 0.5, 0 is not stretched.
  for (const Caso& k : {Caso{0.5f, 0.0f, 1.0f, 0.75f}, Caso{0.5f, 0.0f, 2.0f, 1.0f}, Caso{-0.5f, 0.0f, 2.0f, -1.0f},
                        Caso{0.9f, 0.9f, 0.5f, 0.7071f * 0.75f}, Caso{0.0f, 0.0f, 1.0f, 0.0f}, Caso{0.6f, 0.8f, 1.0f, 0.9f}}) {
    EXPECT_NEAR(JXControles::DireccionTilt(k.ax, k.ay, k.sensibilidad), k.direccion, 1e-3f) << k.ax << "," << k.ay;
  }
  // The stored gain is read in tenths, and the tilt option every step.
  Claves::OpcionesControlesSensibilidad.Guardar(15);
  Claves::OpcionesControlesDireccion.Guardar(1);
  Preparar(false);
  EXPECT_FLOAT_EQ(controles->sensibilidad, 1.5f);
  guion->SetAcceleration({0.2f, 0.1f, -0.9f});
  Frames(2, 0.02f);
  EXPECT_TRUE(controles->Tilteando);
  // Two steps still give 0.45, so tilt sets the steering and does not add to it as the buttons do.
  EXPECT_NEAR(c->Direccion, 0.2f * 1.5f * 1.5f, 1e-4f);
}

TEST_F(JXControlesTest, ButtonsSteerLeftFirstAndLettingGoCentresWithoutCrossing) {
  Preparar(false);
  controles->TouchIzquierda();
  controles->TouchDerecha();
  Frames(3, 0.02f);
  // With both buttons down left wins, three steps of 0.1 giving -0.3. Once left is up, the right
  // button that is still held moves it back to -0.2.
  EXPECT_NEAR(c->Direccion, -0.3f, 1e-5f);
  controles->UntouchIzquierda();
  Frames(1, 0.02f);
  EXPECT_NEAR(c->Direccion, -0.2f, 1e-5f);
  controles->UntouchDerecha();
  float antes = c->Direccion;
  for (int i = 0; i < 10; ++i) {
    // Halving from -0.2 never changes the sign, so the car does not twitch to the other side while
    // centring.
    Frames(1, 0.02f);
    EXPECT_NEAR(c->Direccion, antes * 0.5f, 1e-6f);
    EXPECT_LT(c->Direccion, 0.0f);
    antes = c->Direccion;
  }
  // Throttle and brake act once, on press and release.
  controles->TouchAcelerador();
  EXPECT_EQ(c->Acelerador, 1.0f);
  controles->UntouchAcelerador();
  EXPECT_EQ(c->Acelerador, 0.0f);
  controles->TouchFreno();
  EXPECT_EQ(c->Freno, 1.0f);
}

TEST_F(JXControlesTest, ReverseTogglesOncePerPressOnlyBelowFive) {
  Preparar(false);
  // No frame runs between the presses, so the speed stays exactly where it was set.
  Velocidad(4.9f);
  controles->TouchReversa();
  EXPECT_TRUE(c->Reversa);
  controles->TouchReversa();
  EXPECT_FALSE(c->Reversa);
  Velocidad(5.0f);
  controles->TouchReversa();
  EXPECT_FALSE(c->Reversa);
}

TEST_F(JXControlesTest, CamerasCycleAndTheMirrorKeepsTheCurrentOne) {
  Preparar(false);
  Transform* grupo = camaras->camaras->transform;
  // Gives the index of the first active camera in the group, or -1 if none is on.
  const auto activa = [&] {
    for (int i = 0; i < grupo->childCount(); ++i)
      if (grupo->GetChild(i)->gameObject->activeSelf()) return i;
    return -1;
  };
  EXPECT_EQ(camaras->cantCamaras, 3);
  // Starting from camera 0 with three in the group, the third press wraps to 0 and the fourth
  // reaches 1 again.
  for (int esperada : {1, 2, 0, 1}) {
    controles->TouchCamaras();
    EXPECT_EQ(camaras->camara, esperada);
    EXPECT_EQ(activa(), esperada);
  }
  controles->TouchEspejo();
  // The mirror switches off the group as a whole and leaves its children alone, which is how
  // camera 1 is still the active one when the group returns.
  EXPECT_FALSE(camaras->camaras->activeSelf());
  EXPECT_TRUE(camaras->camaraReversa->activeSelf());
  EXPECT_EQ(camaras->camara, 1);
  controles->UntouchEspejo();
  EXPECT_TRUE(camaras->camaras->activeSelf());
  EXPECT_FALSE(camaras->camaraReversa->activeSelf());
  EXPECT_EQ(activa(), 1);
}

// A key press toggles reverse once, in a frame of two steps or of none.
TEST_F(JXControlesTest, TheKeyboardTogglesOncePerPressWhateverTheFrame) {
  Preparar(true);
  // With steps of 0.02 s, the three frame lengths cover two steps, none and one.
  for (float cuadro : {0.04f, 0.005f, 0.02f}) {
    SCOPED_TRACE(cuadro);
    const bool antes = c->Reversa;
    guion->Tap(KeyCode::R);
    Frames(1, cuadro);
    // If the tapped frame had no step, the press has to wait for one of these. They would also
    // expose a press that is handled twice, because a second toggle would undo the first.
    Frames(2, 0.02f);
    EXPECT_NE(c->Reversa, antes);
  }
  guion->Tap(KeyCode::C);
  Frames(2, 0.02f);
  EXPECT_EQ(camaras->camara, 1);
  // Held keys are read every step; B holds the mirror.
  guion->Press(KeyCode::A);
  guion->Press(KeyCode::LeftArrow);
  guion->Press(KeyCode::B);
  Frames(2, 0.02f);
  EXPECT_EQ(c->Acelerador, 1.0f);
  EXPECT_LT(c->Direccion, 0.0f);
  EXPECT_TRUE(camaras->camaraReversa->activeSelf());
  guion->Release(KeyCode::A);
  guion->Release(KeyCode::B);
  // A is let go and Z pressed, so throttle and brake change over within a single step.
  guion->Press(KeyCode::Z);
  Frames(1, 0.02f);
  EXPECT_EQ(c->Acelerador, 0.0f);
  EXPECT_EQ(c->Freno, 1.0f);
  EXPECT_FALSE(camaras->camaraReversa->activeSelf());
}

TEST_F(JXControlesTest, StoppedTimeLetsGoOfEveryHeldControl) {
  Preparar(false);
  controles->TouchAcelerador();
  controles->TouchDerecha();
  Time::SetTimeScale(0.0f);
  Frames(1, 0.02f);
  EXPECT_EQ(c->Acelerador, 0.0f);
  // The touched flag has to drop too; otherwise the car would go on steering right when time runs
  // again.
  EXPECT_FALSE(controles->derTocado);
  Time::SetTimeScale(1.0f);
  Frames(1, 0.02f);
  controles->TouchFreno();
  Frames(1, 0.02f);
  EXPECT_EQ(c->Freno, 1.0f);  // only a stop of time releases
}

TEST_F(JXControlesTest, TheLastDeviceUsedDecidesBetweenKeyboardAndScreen) {
  Preparar(true);
  auto* selector = autoObj->AddComponent<SelectorControles>();
  selector->controles = controles;
  Frames(1, 0.02f);
  // The on-screen throttle, pressed with the mouse, must hold: the keyboard
  // step would release it on the next physics step.
  guion->MouseButton(0, true);
  Frames(1, 0.02f);
  EXPECT_FALSE(controles->Teclado);
  controles->TouchAcelerador();
  // Five steps give the keyboard reading several chances to clear the throttle if it were still in
  // charge.
  Frames(5, 0.02f);
  EXPECT_EQ(c->Acelerador, 1.0f);
  controles->UntouchAcelerador();
  guion->MouseButton(0, false);
  // A key that does not drive changes nothing; a driving key takes over.
  guion->Press(KeyCode::Q);
  Frames(2, 0.02f);
  EXPECT_FALSE(controles->Teclado);
  guion->Press(KeyCode::UpArrow);
  Frames(2, 0.02f);
  EXPECT_TRUE(controles->Teclado);
  EXPECT_EQ(c->Acelerador, 1.0f);
  guion->Release(KeyCode::UpArrow);
  Frames(2, 0.02f);
  EXPECT_EQ(c->Acelerador, 0.0f);
  // A finger on the screen hands control back to the buttons.
  guion->Touch(3, {100, 100}, TouchPhase::Began);
  Frames(1, 0.02f);
  EXPECT_FALSE(controles->Teclado);
}
