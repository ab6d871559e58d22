/*
 * Applies a JSON car definition to an AI car. ColectarDatos fills a new record through CargaJson
 * and, if that succeeds, stores it in auto_ and calls AsignarDatos, which works from auto_ alone.
 * AsignarDatos first copies the definition's vectors into locals and checks that the shell
 * template exists; then it writes to the body, the manager, the sensors and the wheels. Null
 * targets are skipped one by one.
 */
#include "vehicle/JXModdeableIA.h"

#include "ai/VORIAManager.h"
#include "data/CargaJson.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"
#include "vehicle/JXModObjetos.h"
#include "vehicle/JXSonido.h"

namespace {
constexpr const char* kModelos = "Prefabs/Modelos/";

// The first three numbers of a definition vector; false when it has fewer.
bool Vec(const std::vector<float>& v, Vector3& out) {
  // Numbers after the third are ignored; a short vector leaves out unchanged.
  if (v.size() < 3) return false;
  out = {v[0], v[1], v[2]};
  return true;
}
}  // namespace

bool JXModdeableIA::ColectarDatos(const std::string& nombreAuto) {
  auto leido = std::make_shared<AutoModdeableIA>();
  // The record is filled apart from auto_, so a failed load keeps the definition stored before.
  if (!CargaJson::Cargar(kRuta + nombreAuto, *leido)) return false;
  auto_ = std::move(leido);
  return AsignarDatos();
}

bool JXModdeableIA::AsignarDatos() {
  if (!auto_) return false;
  const AutoModdeableIA& a = *auto_;
  // Used in failure messages only; it is rebuilt from autoNombre because the name given to
  // ColectarDatos is not stored.
  const std::string ruta = std::string(kRuta) + a.autoNombre;
  // Every vector is checked before anything is touched, so a bad file leaves the car as it was.
  Vector3 com, pPil, rPil, tPil, tCol, pCol, pSen, pCar, rCar, tCar, sDI, sTI, sDD, sTD, pDD, pDI, pTD, pTI;
  // The chain stops at the first short vector and leaves the later locals unfilled, so they may be
  // read only after the completo test. It covers lengths alone: numbers such as peso and the radii
  // are applied as read.
  const bool completo = Vec(a.posicionCoM, com) && Vec(a.posicionPiloto, pPil) && Vec(a.rotacionPiloto, rPil) &&
                        Vec(a.tamañoPiloto, tPil) && Vec(a.tamañoCollider, tCol) && Vec(a.posicionCollider, pCol) &&
                        Vec(a.posicionSensor, pSen) && Vec(a.posicionCarcasa3D, pCar) &&
                        Vec(a.rotacionCarcasa3D, rCar) && Vec(a.tamañoCarcasa3D, tCar) &&
                        Vec(a.posicionSensorLatDIzq, sDI) && Vec(a.posicionSensorLatTIzq, sTI) &&
                        Vec(a.posicionSensorLatDDer, sDD) && Vec(a.posicionSensorLatTDer, sTD) &&
                        Vec(a.posicionRuedaDD, pDD) && Vec(a.posicionRuedaDI, pDI) && Vec(a.posicionRuedaTD, pTD) &&
                        Vec(a.posicionRuedaTI, pTI);
  if (!completo) {
    CargaJson::Fallo(ruta, "un vector de la definición tiene menos de tres números");
    return false;
  }
  const std::string modelo = kModelos + a.autoNombre;
  if (!Resources::TemplateExists(modelo)) {
    CargaJson::Fallo(ruta, "no existe la carrocería " + modelo);
    return false;
  }

  if (rigidbody) {
    rigidbody->mass = static_cast<float>(a.peso);
    rigidbody->drag = a.drag;
  }
  // traccionDelantera travels with the power data here, while JXControlador takes it with the
  // gearbox.
  if (manager) {
    manager->SetearDatosCaja(a.cambios, a.velocidadCambios, a.cambioUpRPM, a.cambioDownRPM, a.corteRPM, a.minimasRPM,
                             a.velocidadMaxima);
    manager->SetearDatosPotencia(a.traccionDelantera, a.potencia, a.torqueFreno, a.repartoFrenadaDelantero, a.gripIA,
                                 a.frenoIA);
  }
  if (CoM) CoM->localPosition = com;
  if (piloto) {
    piloto->localPosition = pPil;
    piloto->SetLocalEulerAngles(rPil);
    piloto->localScale = tPil;
  }
  if (colliderAuto) {
    colliderAuto->localPosition = pCol;
    colliderAuto->localScale = tCol;
  }
  if (sonidos) sonidos->SetearDatos(a.autoNombreSonido, a.maxRPMSonido);
  if (sensor) sensor->localPosition = pSen;

  if (carcasa) {
    GameObject* cuerpo = Resources::Instantiate(modelo, carcasa);
    if (cuerpo) {
      // These neutral values put the shell exactly on its holder, whose own transform then places,
      // turns and scales the body.
      Transform* t = cuerpo->transform;
      t->localPosition = Vector3::zero();
      t->localScale = Vector3::one();
      t->localRotation = Quaternion::identity();
      const JXModObjetos* partes = cuerpo->GetComponent<JXModObjetos>();
      if (!partes) {
        CargaJson::Fallo(modelo, "la carrocería no tiene sus partes (JXModObjetos)");
        return false;
      }
      // The manager gets no steering wheel or rev needle; volante, agujaRPM and the needle angles
      // of JXModObjetos go unused here.
      if (manager)
        manager->SetearObjetos(partes->ruedaDD, partes->ruedaDI, partes->ruedaTD, partes->ruedaTI, partes->lucesStop,
                               partes->sonido);
    }
    carcasa->localPosition = pCar;
    carcasa->SetLocalEulerAngles(rCar);
    carcasa->localScale = tCar;
  }
  if (sensorDelIzq) sensorDelIzq->localPosition = sDI;
  if (sensorDelDer) sensorDelDer->localPosition = sDD;
  if (sensorTraDer) sensorTraDer->localPosition = sTD;
  if (sensorTraIzq) sensorTraIzq->localPosition = sTI;

  // Index order is DD, DI, TD, TI in each of these arrays, and the loops below pair them by index.
  WheelCollider* ruedas[4] = {ruedaDD, ruedaDI, ruedaTD, ruedaTI};
  const Vector3 posiciones[4] = {pDD, pDI, pTD, pTI};
  const float radios[4] = {a.radioRuedaDD, a.radioRuedaDI, a.radioRuedaTD, a.radioRuedaTI};
  const float lat[4] = {a.stifnessLatRuedaDD, a.stifnessLatRuedaDI, a.stifnessLatRuedaTD, a.stifnessLatRuedaTI};
  const float frente[4] = {a.stifnessFrontRuedaDD, a.stifnessFrontRuedaDI, a.stifnessFrontRuedaTD,
                           a.stifnessFrontRuedaTI};
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) ruedas[i]->transform()->localPosition = posiciones[i];
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) ruedas[i]->radius = radios[i];
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) {
      // The curve is copied out, changed and stored back whole, so its values other than the
      // stiffness stay as they were.
      WheelFrictionCurve c = ruedas[i]->sidewaysFriction;
      c.stiffness = lat[i];
      ruedas[i]->sidewaysFriction = c;
    }
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) {
      WheelFrictionCurve c = ruedas[i]->forwardFriction;
      c.stiffness = frente[i];
      ruedas[i]->forwardFriction = c;
    }
  return true;
}
