/*
 * Turns a JSON car definition into a configured player car. ColectarDatos loads the text and Leer
 * parses it, checking first that the keys exist, then filling a record and passing it to Validar.
 * Only a record that passes becomes auto_, the state AsignarDatos works from. AsignarDatos looks
 * for the shell template and validates again before its first write; past that point it has no
 * failing return. Each target is an optional pointer: a null one is skipped and the rest are still
 * set.
 */
#include "vehicle/JXModdeable.h"

#include "platform/GameObject.h"
#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXModObjetos.h"
#include "vehicle/JXSonido.h"

namespace {
// Indexes without a length check, so the vector must have passed Validar first; numbers after the
// third are ignored.
Vector3 V(const std::vector<float>& v) { return {v[0], v[1], v[2]}; }

// Names the first field of a record that the JSON object lacks.
struct Presencia {
  const JsonValue& obj;
  std::string falta;
  template <class F>
  void operator()(const char* nombre, F&) {
    if (falta.empty() && !obj.Member(nombre)) falta = nombre;
  }
};

// Names the first vector field with fewer than three numbers.
struct Vectores {
  std::string corto;
  void operator()(const char* nombre, const std::vector<float>& v) {
    if (corto.empty() && v.size() < 3) corto = nombre;
  }
  // Takes the remaining field types and does nothing. For a vector of floats both overloads fit
  // equally and the plain function wins over the template, so the length check still runs.
  template <class F>
  void operator()(const char*, const F&) {}
};

// Reads the curve, replaces only its stiffness and writes it back.
void PonerRigidez(WheelFrictionCurve& curva, float rigidez) {
  WheelFrictionCurve c = curva;
  c.stiffness = rigidez;
  curva = c;
}
}  // namespace

std::string JXModdeable::Validar(const AutoModdeable& a) {
  if (a.autoNombre.empty()) return "autoNombre vacío";
  Vectores vec;
  const_cast<AutoModdeable&>(a).Fields(vec);
  if (!vec.corto.empty()) return vec.corto + " tiene menos de tres números";
  for (size_t i = 0; i < a.alerones.size(); ++i)
    if (a.alerones[i].posicionAleron.size() < 3) return "alerones[" + std::to_string(i) + "].posicionAleron tiene menos de tres números";
  if (a.peso <= 0) return "peso no positivo";
  if (a.cambios < 1) return "cambios menor que 1";
  // One speed fewer than cambios is required: 6 needs at least 5 entries, 1 needs none. Four
  // entries for 6 are reported as "4 de los 5". Extra entries are accepted and the loop below does
  // not look at them.
  if (static_cast<int>(a.velocidadCambios.size()) < a.cambios - 1)
    return "velocidadCambios tiene " + std::to_string(a.velocidadCambios.size()) + " de los " +
           std::to_string(a.cambios - 1) + " cambios";
  for (int i = 0; i < a.cambios - 1; ++i)
    if (a.velocidadCambios[static_cast<size_t>(i)] <= 0) return "velocidadCambios con un valor no positivo";
  if (a.velocidadMaxima <= 0) return "velocidadMaxima no positiva";
  // The order is strict, so equal neighbours fail: 900, 3000, 6500, 7000 passes, but not with
  // cambioDownRPM raised to 6500.
  if (!(a.minimasRPM < a.cambioDownRPM && a.cambioDownRPM < a.cambioUpRPM && a.cambioUpRPM < a.corteRPM))
    return "revoluciones fuera de orden (minimas < cambioDown < cambioUp < corte)";
  if (a.potencia <= 0) return "potencia no positiva";
  if (a.torqueFreno <= 0) return "torqueFreno no positivo";
  if (a.naftaMaxima <= 0) return "naftaMaxima no positiva";
  if (a.gastoNafta < 0.0f) return "gastoNafta negativo";
  if (a.drag < 0.0f) return "drag negativo";
  // The negated form also turns down a NaN, while 0 and 1 themselves pass. The radius test below
  // works the same way.
  if (!(a.repartoFrenadaDelantero >= 0.0f && a.repartoFrenadaDelantero <= 1.0f)) return "repartoFrenadaDelantero fuera de 0..1";
  for (float r : {a.radioRuedaDD, a.radioRuedaDI, a.radioRuedaTD, a.radioRuedaTI})
    if (!(r > 0.0f)) return "radio de rueda no positivo";
  return {};
}

std::string JXModdeable::Leer(std::string_view texto, AutoModdeable& out) {
  JsonValue doc;
  std::string error;
  if (!JsonValue::Parse(texto, doc, error)) return "JSON mal formado: " + error;
  if (doc.type != JsonValue::Type::Object) return "no es un objeto JSON";
  AutoModdeable vacio;
  Presencia p{doc, {}};
  // An empty record is walked just for its field names, so an absent key can be named before any
  // value is converted.
  vacio.Fields(p);
  if (!p.falta.empty()) return "falta " + p.falta;
  // Wings are nested objects, so each gets its own presence check. An empty array passes as a car
  // without wings; a value of another type is left to FromValue.
  if (const JsonValue* alas = doc.Member("alerones"); alas && alas->type == JsonValue::Type::Array)
    for (const JsonValue& ala : alas->items) {
      AleronModdeable a;
      Presencia pa{ala, {}};
      a.Fields(pa);
      if (!pa.falta.empty()) return "falta alerones." + pa.falta;
    }
  // out may already hold values when an error comes back, so a caller should hand in a scratch
  // record, as ColectarDatos does.
  if (!Json::FromValue(doc, out, &error)) return error;
  return Validar(out);
}

bool JXModdeable::ColectarDatos(const std::string& nombreAuto) {
  const std::string ruta = std::string(kRuta) + nombreAuto;
  const auto texto = Resources::LoadText(ruta);
  if (!texto) {
    Log::Error("Definición de auto no encontrada: " + ruta);
    return false;
  }
  auto leido = std::make_shared<AutoModdeable>();
  const std::string error = Leer(*texto, *leido);
  if (!error.empty()) {
    Log::Error("Definición de auto inválida " + ruta + ": " + error);
    return false;
  }
  auto_ = std::move(leido);
  return AsignarDatos();
}

bool JXModdeable::AsignarDatos() {
  if (!auto_) return false;
  const AutoModdeable& a = *auto_;
  const std::string modelo = std::string(kRutaModelos) + a.autoNombre;
  if (!Resources::TemplateExists(modelo)) {
    Log::Error("Carrocería no encontrada: " + modelo);
    return false;
  }
  // Repeated although Leer has validated: auto_ is public and AsignarDatos can be called by
  // itself, and the V calls below rely on three-number vectors.
  if (const std::string error = Validar(a); !error.empty()) {
    Log::Error("Definición de auto inválida " + a.autoNombre + ": " + error);
    return false;
  }

  if (rigidbody) {
    rigidbody->mass = static_cast<float>(a.peso);
    rigidbody->drag = a.drag;
  }
  // The aliasing shared_ptr points at velocidadCambios but shares ownership of the whole record,
  // so the speeds stay alive as long as that pointer is held, even if auto_ later takes a new
  // definition.
  if (controlador) {
    // The controller shares the definition's gear speeds.
    controlador->SetearCaja(a.cambios, std::shared_ptr<std::vector<int>>(auto_, &auto_->velocidadCambios),
                            a.cambioUpRPM, a.cambioDownRPM, a.corteRPM, a.minimasRPM, a.traccionDelantera,
                            a.velocidadMaxima);
    controlador->SetearPotencias(a.potencia, a.torqueFreno, a.repartoFrenadaDelantero, a.naftaMaxima, a.gastoNafta);
    std::vector<Aleron> alerones;
    alerones.reserve(a.alerones.size());
    for (const AleronModdeable& ala : a.alerones) alerones.emplace_back(V(ala.posicionAleron), ala.fuerzaAleron);
    controlador->SetearAlerones(std::move(alerones));
  }
  if (CoM) CoM->localPosition = V(a.posicionCoM);
  if (sonidos) sonidos->SetearDatos(a.autoNombreSonido, a.maxRPMSonido);
  if (piloto) {
    piloto->localPosition = V(a.posicionPiloto);
    piloto->SetLocalEulerAngles(V(a.rotacionPiloto));
    piloto->localScale = V(a.tamañoPiloto);
  }
  const auto colocar = [](Transform* t, const std::vector<float>& pos, const std::vector<float>& rot) {
    if (!t) return;
    t->localPosition = V(pos);
    t->SetLocalEulerAngles(V(rot));
  };
  colocar(camaraAfuera, a.posicionCamAfuera, a.rotacionCamAfuera);
  colocar(camaraCockpit, a.posicionCamOnboard, a.rotacionCamOnboard);
  colocar(camaraCapo, a.posicionCamCapo, a.rotacionCamCapo);
  colocar(camaraReversa, a.posicionCamReversa, a.rotacionCamReversa);
  if (colliderAuto) {
    colliderAuto->localPosition = V(a.posicionCollider);
    colliderAuto->localScale = V(a.tamañoCollider);
  }
  if (sensor) sensor->localPosition = V(a.posicionSensor);

  if (carcasa) {
    GameObject* shell = Resources::Instantiate(modelo, carcasa);
    if (shell) {
      // The shell sits at the holder's origin, unscaled and unturned, so the holder's own
      // transform, set below, decides where the body appears.
      shell->transform->localPosition = Vector3::zero();
      shell->transform->localScale = Vector3::one();
      shell->transform->localRotation = Quaternion::identity();
      if (auto* obj = shell->GetComponent<JXModObjetos>()) {
        if (controlador)
          controlador->SetearObjetos(obj->ruedaDD, obj->ruedaDI, obj->ruedaTD, obj->ruedaTI, obj->lucesStop,
                                     obj->agujaRPM, obj->volante, obj->agujaMin, obj->agujaMax, obj->sonido);
      } else {
        // Not treated as a failure: the method goes on and returns true, but the controller
        // receives no visual parts.
        Log::Error("La carrocería " + modelo + " no tiene sus partes (JXModObjetos)");
      }
    }
    carcasa->localPosition = V(a.posicionCarcasa3D);
    carcasa->SetLocalEulerAngles(V(a.rotacionCarcasa3D));
    carcasa->localScale = V(a.tamañoCarcasa3D);
  }

  // The five arrays share one index order, DD, DI, TD, TI; changing it in one would give a wheel
  // another wheel's values.
  WheelCollider* ruedas[4] = {ruedaDD, ruedaDI, ruedaTD, ruedaTI};
  const std::vector<float>* posiciones[4] = {&a.posicionRuedaDD, &a.posicionRuedaDI, &a.posicionRuedaTD,
                                             &a.posicionRuedaTI};
  const float radios[4] = {a.radioRuedaDD, a.radioRuedaDI, a.radioRuedaTD, a.radioRuedaTI};
  const float lateral[4] = {a.stifnessLatRuedaDD, a.stifnessLatRuedaDI, a.stifnessLatRuedaTD, a.stifnessLatRuedaTI};
  const float frontal[4] = {a.stifnessFrontRuedaDD, a.stifnessFrontRuedaDI, a.stifnessFrontRuedaTD,
                            a.stifnessFrontRuedaTI};
  // JXSuperficies::Start records each wheel's height and sideways stiffness as its baseline, so
  // these values must be in place before it runs; its Update would otherwise keep writing from the
  // earlier numbers.
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) ruedas[i]->transform()->localPosition = V(*posiciones[i]);
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) ruedas[i]->radius = radios[i];
  // Each curve keeps every value from the template but its stiffness.
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) PonerRigidez(ruedas[i]->sidewaysFriction, lateral[i]);
  for (int i = 0; i < 4; ++i)
    if (ruedas[i]) PonerRigidez(ruedas[i]->forwardFriction, frontal[i]);
  return true;
}
