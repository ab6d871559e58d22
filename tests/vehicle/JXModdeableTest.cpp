/*
 * Writes player car definitions as JSON, has JXModdeable load them onto the player template and
 * checks where each value ends up. SetUp parses a shipped definition into base and instantiates
 * the car; Distinta alters a copy of base, Guardar stores it, and ColectarDatos reads it back by
 * name. Starting from a valid definition means that a test spells out only the fields it cares
 * about. The later tests cover lists of unusual length, the choice of shell and definitions that
 * must be refused without touching the car.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/RecursosFixture.h"
#include "platform/AudioEmitter.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/JsonMapper.h"
#include "platform/LogCapture.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "scenes/PlantillasAutos.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXModObjetos.h"
#include "vehicle/JXModdeable.h"
#include "vehicle/JXSonido.h"

// The rig on the player template, fed definitions written by the test.
class JXModdeableTest : public RecursosFixture {
 protected:
  // The base fixture runs first because the path of the shipped file is built from its original
  // folder. A fatal assertion in SetUp keeps the test body from running, so the tests can use
  // base, autoObj and rig without checking them.
  void SetUp() override {
    RecursosFixture::SetUp();
    std::ifstream f(original + "/Resources/Json/Auto/Jugador/QXToro.json", std::ios::binary);
    std::stringstream texto;
    texto << f.rdbuf();
    ASSERT_TRUE(Json::FromText(texto.str(), base));
    autoObj = Resources::Instantiate(PlantillasAutos::kJugador, {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(autoObj, nullptr);
    // The rig lives on the car's first child, which the template test requires to be Modificador.
    rig = autoObj->transform->GetChild(0)->gameObject->GetComponent<JXModdeable>();
    ASSERT_NE(rig, nullptr);
  }
  // Distinct values everywhere, so a field applied to the wrong place shows.
  AutoModdeable Distinta() {
    // Works on a copy, so base stays as shipped and fields not listed here, such as the gear data,
    // keep values that fit together.
    AutoModdeable d = base;
    d.peso = 777;
    d.drag = 0.123f;
    d.potencia = 654;
    d.torqueFreno = 1234;
    d.naftaMaxima = 55;
    d.posicionCoM = {0.01f, 0.22f, -0.33f};
    d.autoNombreSonido = "Zumbido";
    d.maxRPMSonido = 6500;
    d.posicionPiloto = {-0.3f, 0.2f, -0.4f};
    d.rotacionPiloto = {0, 10, 0};
    d.tamañoPiloto = {0.9f, 0.9f, 0.9f};
    d.posicionCamAfuera = {0, 2.5f, -7};
    d.rotacionCamAfuera = {11, 0, 0};
    d.posicionCamOnboard = {-0.3f, 1.0f, -0.2f};
    d.posicionCamCapo = {0, 1.2f, 1.1f};
    d.posicionCamReversa = {0, 1.1f, -0.7f};
    d.tamañoCollider = {1.9f, 1.1f, 4.6f};
    d.posicionCollider = {0, 0.7f, 0.1f};
    d.posicionSensor = {0, 0.6f, 0.2f};
    d.posicionCarcasa3D = {0, 0.02f, 0.05f};
    d.rotacionCarcasa3D = {0, 0, 1};
    d.tamañoCarcasa3D = {1.01f, 1.0f, 1.0f};
    // Only two wheels get new positions and radii, and two others new stiffness, so a value that
    // lands on a neighbouring wheel is noticed.
    d.posicionRuedaDD = {0.91f, 0.41f, 1.51f};
    d.posicionRuedaTI = {-0.92f, 0.42f, -1.42f};
    d.radioRuedaDD = 0.31f;
    d.radioRuedaTI = 0.36f;
    d.stifnessLatRuedaDI = 1.11f;
    d.stifnessFrontRuedaTD = 1.22f;
    return d;
  }
  void Guardar(const AutoModdeable& d, const std::string& nombre = "Prueba") {
    // The name given here is the one ColectarDatos has to be called with; the folder is part of
    // the path only on the writing side.
    Escribir("Json/Auto/Jugador/" + nombre, Json::ToText(d));
  }
  Transform* Hijo(const char* ruta) { return autoObj->transform->Find(ruta); }
  WheelCollider* Rueda(const char* n) { return Hijo(n)->gameObject->GetComponent<WheelCollider>(); }

  AutoModdeable base;
  GameObject* autoObj = nullptr;
  JXModdeable* rig = nullptr;
};

TEST_F(JXModdeableTest, EveryFieldReachesItsNodeWheelAndComponent) {
  // Both curves are copied before the definition is applied. References would follow the change
  // and make the comparison at the end compare a curve with itself.
  const WheelFrictionCurve lateralAntes = Rueda("DI")->sidewaysFriction;
  const WheelFrictionCurve frontalAntes = Rueda("TD")->forwardFriction;
  AutoModdeable d = Distinta();
  // Each wing is a position followed by a force. The two differ in both, so a mix-up in order
  // would show at index 1.
  d.alerones = {{{0, 1, -2}, 500}, {{0, 0.3f, 2.1f}, 200}};
  Guardar(d);
  ASSERT_TRUE(rig->ColectarDatos("Prueba"));
  auto* c = autoObj->GetComponent<JXControlador>();
  auto* rb = autoObj->GetComponent<Rigidbody>();
  EXPECT_EQ(rb->mass, 777.0f);
  EXPECT_FLOAT_EQ(rb->drag, 0.123f);
  EXPECT_EQ(c->CantidadCambios, d.cambios);
  // The controller points at the list inside the rig's record, not at a copy, so a change made
  // through either one is seen by the other.
  EXPECT_EQ(c->VelocidadCambios.get(), &rig->auto_->velocidadCambios);  // shared with the record
  EXPECT_EQ(c->VelocidadMaxima, d.velocidadMaxima);
  EXPECT_EQ(c->Potencia, 654.0);
  EXPECT_EQ(c->TorqueFreno, 1234.0);
  EXPECT_EQ(c->NaftaMaxima, 55.0f);
  ASSERT_EQ(c->Alerones.size(), 2u);
  EXPECT_EQ(c->Alerones[1].getUbicacion(), Vector3(0, 0.3f, 2.1f));
  EXPECT_EQ(c->Alerones[1].getFuerza(), 200.0f);
  EXPECT_EQ(Hijo("CoM")->localPosition, Vector3(0.01f, 0.22f, -0.33f));
  auto* sonido = autoObj->GetComponent<JXSonido>();
  EXPECT_EQ(sonido->auto_, "Zumbido");
  EXPECT_EQ(sonido->maxRPM, 6500.0f);
  EXPECT_EQ(Hijo("Piloto")->localPosition, Vector3(-0.3f, 0.2f, -0.4f));
  // Angles are compared with a tolerance because the rotation goes through a quaternion and comes
  // back slightly rounded.
  EXPECT_NEAR(Hijo("Piloto")->localEulerAngles().y, 10.0f, 1e-3f);
  EXPECT_EQ(Hijo("Piloto")->localScale, Vector3(0.9f, 0.9f, 0.9f));
  EXPECT_EQ(Hijo("Camaras/PivoteAfuera/CamaraAfuera")->localPosition, Vector3(0, 2.5f, -7));
  EXPECT_NEAR(Hijo("Camaras/PivoteAfuera/CamaraAfuera")->localEulerAngles().x, 11.0f, 1e-3f);
  EXPECT_EQ(Hijo("Camaras/CamaraCockpit")->localPosition, Vector3(-0.3f, 1.0f, -0.2f));
  EXPECT_EQ(Hijo("Camaras/CamaraCapo")->localPosition, Vector3(0, 1.2f, 1.1f));
  EXPECT_EQ(Hijo("CamaraReversa")->localPosition, Vector3(0, 1.1f, -0.7f));
  EXPECT_EQ(Hijo("Sensor")->localPosition, Vector3(0, 0.6f, 0.2f));
  // The body box is a unit box scaled to the definition's size: car-sized.
  Transform* caja = Hijo("Collider");
  EXPECT_EQ(caja->localPosition, Vector3(0, 0.7f, 0.1f));
  EXPECT_EQ(caja->gameObject->GetComponent<BoxCollider>()->size, Vector3::one());
  // World scale times a box of size 1 is the real size of the body, here 1.9 by 1.1 by 4.6. A
  // collider size other than 1 would multiply it once more.
  EXPECT_EQ(caja->lossyScale(), Vector3(1.9f, 1.1f, 4.6f));
  // The shell sits at the holder's origin; the holder carries the placement.
  Transform* carcasa = Hijo("Carcasa");
  // Has to hold before GetChild(0) is used, and also rules out a second shell under the same
  // holder.
  ASSERT_EQ(carcasa->childCount(), 1);
  Transform* shell = carcasa->GetChild(0);
  EXPECT_EQ(shell->gameObject->name, d.autoNombre);
  EXPECT_EQ(shell->localPosition, Vector3::zero());
  EXPECT_EQ(shell->localScale, Vector3::one());
  EXPECT_NEAR(Quaternion::Angle(shell->localRotation, Quaternion::identity()), 0.0f, 1e-4f);
  EXPECT_EQ(carcasa->localPosition, Vector3(0, 0.02f, 0.05f));
  EXPECT_NEAR(carcasa->localEulerAngles().z, 1.0f, 1e-3f);
  EXPECT_EQ(carcasa->localScale, Vector3(1.01f, 1.0f, 1.0f));
  // The shell's parts went to the controller, and its engine event plays.
  auto* partes = shell->gameObject->GetComponent<JXModObjetos>();
  // The controller must refer to the parts of the shell that was just attached, not to copies or
  // to parts of the template.
  EXPECT_EQ(c->RuedaDD, partes->ruedaDD);
  EXPECT_EQ(c->RuedaTI, partes->ruedaTI);
  EXPECT_EQ(c->Volante, partes->volante);
  EXPECT_EQ(c->RelojRPM, partes->agujaRPM);
  EXPECT_EQ(c->Stoplights, partes->lucesStop);
  EXPECT_EQ(c->AgujaRotMaxRPM, partes->agujaMax);
  auto* emisor = autoObj->GetComponent<AudioEmitter>();
  EXPECT_TRUE(emisor->IsPlaying());
  EXPECT_EQ(emisor->eventPath, partes->sonido);
  // Wheels: positions, radii, and only the stiffness of each curve.
  EXPECT_EQ(Hijo("DD")->localPosition, Vector3(0.91f, 0.41f, 1.51f));
  EXPECT_EQ(Hijo("TI")->localPosition, Vector3(-0.92f, 0.42f, -1.42f));
  EXPECT_FLOAT_EQ(Rueda("DD")->radius, 0.31f);
  EXPECT_FLOAT_EQ(Rueda("TI")->radius, 0.36f);
  const WheelFrictionCurve& lat = Rueda("DI")->sidewaysFriction;
  EXPECT_FLOAT_EQ(lat.stiffness, 1.11f);
  // The slip and value points of the curve have to match the copies taken at the start; replacing
  // the whole curve would lose the template's tuning.
  EXPECT_EQ(lat.extremumSlip, lateralAntes.extremumSlip);
  EXPECT_EQ(lat.extremumValue, lateralAntes.extremumValue);
  EXPECT_EQ(lat.asymptoteSlip, lateralAntes.asymptoteSlip);
  EXPECT_EQ(lat.asymptoteValue, lateralAntes.asymptoteValue);
  const WheelFrictionCurve& fr = Rueda("TD")->forwardFriction;
  EXPECT_FLOAT_EQ(fr.stiffness, 1.22f);
  EXPECT_EQ(fr.asymptoteValue, frontalAntes.asymptoteValue);
  EXPECT_EQ(fr.extremumSlip, frontalAntes.extremumSlip);
}

TEST_F(JXModdeableTest, AnEmptyWingListAndLongVectorsAreAccepted) {
  AutoModdeable d = Distinta();
  d.alerones.clear();
  std::string texto = Json::ToText(d);
  // A vector with more numbers than three uses the first three.
  const size_t i = texto.find("\"posicionSensor\":[");
  // Without this check a missing key would make the replace below start at npos and throw.
  ASSERT_NE(i, std::string::npos);
  const size_t fin = texto.find(']', i);
  // The length fin - i + 1 includes the closing bracket, so key and list are replaced together and
  // the text stays valid JSON.
  texto.replace(i, fin - i + 1, "\"posicionSensor\":[0.1,0.6,0.2,9,9]");
  Escribir("Json/Auto/Jugador/Largo", texto);
  ASSERT_TRUE(rig->ColectarDatos("Largo"));
  EXPECT_TRUE(autoObj->GetComponent<JXControlador>()->Alerones.empty());
  EXPECT_EQ(Hijo("Sensor")->localPosition, Vector3(0.1f, 0.6f, 0.2f));
}

TEST_F(JXModdeableTest, TheShellFollowsTheModelNameNotTheShellField) {
  AutoModdeable d = Distinta();
  // The shell field gets a name that must have no influence. The load succeeds and the child is
  // called Monoplaza, so autoNombre alone chose the shell.
  d.carcasa3D = "CualquierCosa";
  d.autoNombre = "Monoplaza";
  Guardar(d);
  ASSERT_TRUE(rig->ColectarDatos("Prueba"));
  EXPECT_EQ(Hijo("Carcasa")->GetChild(0)->gameObject->name, "Monoplaza");
}

// A definition that fails is one log line and no change at all.
TEST_F(JXModdeableTest, ABrokenDefinitionLeavesTheTemplateAsItWas) {
  // motivo is a piece of text that the single log line has to contain, so a definition refused for
  // some other reason does not pass.
  struct Caso {
    const char* nombre;
    std::string texto;
    const char* motivo;
  };
  AutoModdeable corto = Distinta();
  // Two numbers where three are needed. Longer lists are accepted, shorter ones are not.
  corto.posicionCoM = {0, 0.3f};
  AutoModdeable revoluciones = Distinta();
  // An upshift point 100 above the cut could not be reached, since the revolutions stop at the
  // cut.
  revoluciones.cambioUpRPM = revoluciones.corteRPM + 100;
  AutoModdeable cambios = Distinta();
  cambios.velocidadCambios = {40, 60};
  AutoModdeable sinCarcasa = Distinta();
  // Every field is valid but the named shell does not exist, so the shell must be looked up before
  // any value is written to the car.
  sinCarcasa.autoNombre = "Inexistente";
  AutoModdeable sinNafta = Distinta();
  sinNafta.naftaMaxima = 0;
  std::string sinClave = Json::ToText(Distinta());
  const size_t i = sinClave.find("\"drag\":");
  // Removes the key, its value and the following comma, leaving valid JSON with one key fewer. It
  // depends on drag not being the last key of the object.
  sinClave.erase(i, sinClave.find(',', i) - i + 1);
  for (const Caso& k : {Caso{"Corto", Json::ToText(corto), "posicionCoM"},
                        Caso{"Revoluciones", Json::ToText(revoluciones), "revoluciones"},
                        Caso{"Cambios", Json::ToText(cambios), "velocidadCambios"},
                        Caso{"SinCarcasa", Json::ToText(sinCarcasa), "Inexistente"},
                        Caso{"SinNafta", Json::ToText(sinNafta), "naftaMaxima"}, Caso{"SinClave", sinClave, "drag"},
                        Caso{"Roto", "{\"autoNombre\": ", "JSON"}, Caso{"NoEsta", "", "no encontrada"}}) {
    SCOPED_TRACE(k.nombre);
    // An empty text means that no file is written, which is how NoEsta tests a definition that
    // cannot be found.
    if (!k.texto.empty()) Escribir(std::string("Json/Auto/Jugador/") + k.nombre, k.texto);
    // A new capture for each case, so the count of one line does not include those of earlier
    // cases.
    LogCapture log;
    EXPECT_FALSE(rig->ColectarDatos(k.nombre));
    // Stops on a wrong count, because the next line reads the first entry for its message.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(k.motivo)) << log.lines()[0];
    // The same car goes through all the cases, so anything a refused definition left behind would
    // also fail the cases after it. Mass 1000, power 0, no shell and the original box size are the
    // template's own state.
    EXPECT_EQ(autoObj->GetComponent<Rigidbody>()->mass, 1000.0f);
    EXPECT_EQ(autoObj->GetComponent<JXControlador>()->Potencia, 0.0);
    EXPECT_EQ(Hijo("Carcasa")->childCount(), 0);
    EXPECT_EQ(Hijo("Collider")->lossyScale(), Vector3(1.8f, 0.9f, 4.4f));
  }
}
