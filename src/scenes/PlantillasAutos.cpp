#include "scenes/PlantillasAutos.h"

#include "ai/IADetector.h"
#include "ai/IADetectorV3.h"
#include "ai/IAIdentidad.h"
#include "ai/IASensor.h"
#include "ai/VORIAAdelantamiento.h"
#include "ai/VORIAManager.h"
#include "ai/VORIAv2.h"
#include "platform/AnimationClip.h"
#include "platform/AnimationCurve.h"
#include "platform/Animator.h"
#include "platform/AudioEmitter.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "platform/SkinnedMeshRenderer.h"
#include "race/JXDelta.h"
#include "race/JXPosicion.h"
#include "race/JXTiempos.h"
#include "scenes/ModeloAuto.h"
#include "scenes/PlantillaHUD.h"
#include "vehicle/JXCamaras.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"
#include "vehicle/SelectorControles.h"
#include "vehicle/JXModdeable.h"
#include "vehicle/JXModdeableIA.h"
#include "vehicle/JXParadas.h"
#include "vehicle/JXParticula.h"
#include "vehicle/JXPiloto.h"
#include "vehicle/JXSonido.h"
#include "vehicle/JXSuperficies.h"
#include "vehicle/JXSuperficiesIA.h"
#include "vehicle/MovimientoInercia.h"

namespace {
// Each registration hands over a builder function, not a finished object, so no car is built at
// this point.
const TemplateRegistration regJugador(PlantillasAutos::kJugador, PlantillasAutos::ConstruirJugador);
const TemplateRegistration regIA(PlantillasAutos::kIA, PlantillasAutos::ConstruirIA);
const TemplateRegistration regPiloto(PlantillasAutos::kPiloto, PlantillasAutos::ConstruirPiloto);

// The position is local, so it is measured from the parent and not from the car's root.
GameObject* Nodo(const char* nombre, Transform* padre, const Vector3& pos = Vector3::zero()) {
  GameObject* o = GameObject::Create(nombre, padre);
  o->transform->localPosition = pos;
  return o;
}

// Returns the camera so that callers can go on to set its viewport or hide its object.
Camera* Camara(const char* nombre, Transform* padre, const Vector3& pos, const Vector3& rot) {
  GameObject* o = Nodo(nombre, padre, pos);
  o->transform->SetLocalEulerAngles(rot);
  return o->AddComponent<Camera>();
}
}  // namespace

GameObject* PlantillasAutos::ConstruirComun(const char* nombre, const char* tag) {
  GameObject* root = GameObject::Create(nombre);
  root->tag = tag;
  root->layer = kCapaAutos;
  Transform* t = root->transform;
  auto* rb = root->AddComponent<Rigidbody>();
  rb->mass = 1000.0f;  // the rig sets the model's mass and drag
  rb->interpolate = true;  // drawn smoothly between physics steps
  Nodo("Modificador", t);  // child 0: the rig component goes here
  // The lap-line sensor: a trigger that rays of the AI detectors do not see.
  GameObject* sensor = Nodo("Sensor", t, {0, 0.5f, 0});
  sensor->layer = 2;
  auto* disparador = sensor->AddComponent<BoxCollider>();
  disparador->isTrigger = true;
  disparador->size = {1.0f, 0.6f, 1.0f};
  Nodo("CoM", t, {0, 0.3f, 0});
  GameObject* piloto = Nodo("Piloto", t, {-0.35f, 0.35f, -0.1f});
  // The figure hangs from a pivot that the cosmetic inertia moves about the pose the rig gives "Piloto".
  GameObject* inercia = Nodo("Inercia", piloto->transform);
  Resources::Instantiate(kPiloto, inercia->transform);
  GameObject* collider = Nodo("Collider", t, {0, 0.6f, 0});
  collider->layer = kCapaAutos;
  // A unit box: the node's scale is the box's size, which the rig sets from the definition.
  collider->AddComponent<BoxCollider>()->size = Vector3::one();
  collider->transform->localScale = {1.8f, 0.9f, 4.4f};
  Nodo("Carcasa", t);
  // Wheels hang from their mounts: DD front right, DI front left, TD rear right, TI rear left.
  const Vector3 ruedas[4] = {{0.8f, 0.45f, 1.35f}, {-0.8f, 0.45f, 1.35f}, {0.8f, 0.45f, -1.3f}, {-0.8f, 0.45f, -1.3f}};
  const char* nombres[4] = {"DD", "DI", "TD", "TI"};
  for (int i = 0; i < 4; ++i) {
    GameObject* rueda = Nodo(nombres[i], t, ruedas[i]);
    rueda->layer = kCapaAutos;
    auto* w = rueda->AddComponent<WheelCollider>();
    w->radius = 0.33f;
    w->suspensionDistance = 0.2f;
    w->wheelDampingRate = 0.05f;  // light bearings: the top speed is the drag's, as the definitions plan it
    // Racing tyres: grip peaks early and a spinning or sliding tyre keeps most
    // of it, so a hard launch spins the wheels without losing the drive and a
    // slide can be caught. The definitions set each curve's stiffness.
    w->forwardFriction = {0.3f, 1.0f, 3.0f, 0.9f, 1.0f};
    w->sidewaysFriction = {0.2f, 1.0f, 0.6f, 0.75f, 1.0f};
  }
  root->AddComponent<IAIdentidad>();
  // Dirt thrown backwards from between the rear wheels.
  GameObject* tierra = Nodo("Tierra", t, {0, 0.2f, -1.6f});
  tierra->transform->SetLocalEulerAngles({-10, 180, 0});
  auto* particulas = tierra->AddComponent<ParticleSystem>();
  particulas->emissionEnabled = false;
  particulas->rateOverTime = 0.0f;
  particulas->startLifetime = 1.2f;
  particulas->startSize = 0.35f;
  particulas->gravityModifier = 0.3f;
  particulas->spread = 0.35f;
  particulas->maxParticles = 40;
  return root;
}

GameObject* PlantillasAutos::ConstruirJugador() {
  GameObject* root = ConstruirComun("AutoJugador", "AutoPlayer");
  Transform* t = root->transform;
  // Race cameras in cycling order; only the first one starts shown. The
  // chase camera hangs from a pivot at the car's origin, which the sway turns.
  GameObject* camaras = Nodo("Camaras", t);
  GameObject* pivote = Nodo("PivoteAfuera", camaras->transform);
  Camara("CamaraAfuera", pivote->transform, {0, 2.2f, -6.0f}, {10, 0, 0});
  Camara("CamaraCockpit", camaras->transform, {-0.35f, 1.25f, -0.1f}, {3, 0, 0})->gameObject->SetActive(false);
  Camara("CamaraCapo", camaras->transform, {0, 1.1f, 1.2f}, {4, 0, 0})->gameObject->SetActive(false);
  Camera* reversa = Camara("CamaraReversa", t, {0, 1.3f, -2.5f}, {3, 180, 0});
  reversa->depth = 1;  // drawn over the race camera, as an inset
  reversa->viewportX = 0.35f;
  reversa->viewportY = 0.8f;
  reversa->viewportW = 0.3f;
  reversa->viewportH = 0.18f;
  reversa->gameObject->SetActive(false);
  Nodo("ObjAlerones", t);
  // Track position and lap delta on the car, lap timing on its sensor.
  auto* identidad = root->GetComponent<IAIdentidad>();
  root->AddComponent<JXPosicion>()->identidad = identidad;
  root->AddComponent<JXDelta>();
  auto* tiempos = t->Find("Sensor")->gameObject->AddComponent<JXTiempos>();
  tiempos->auto_ = root;
  tiempos->identidad = identidad;

  // The screen overlay with the HUD, the spotter and the proximity arrows.
  PlantillaHUD::Construir(root);
  ArmarJugador(root);
  return root;
}

void PlantillasAutos::ArmarJugador(GameObject* root) {
  Transform* t = root->transform;
  const auto hijo = [t](const char* nombre) { return t->Find(nombre); };
  const auto rueda = [&](const char* nombre) { return hijo(nombre)->gameObject->GetComponent<WheelCollider>(); };
  auto* rb = root->GetComponent<Rigidbody>();

  // Input first: every physics step the driver's commands come in before the
  // controller turns them into torques (and before its grid hold overrides them).
  auto* controles = root->AddComponent<JXControles>();
  auto* control = root->AddComponent<JXControlador>();
  control->ColliderDD = rueda("DD");
  control->ColliderDI = rueda("DI");
  control->ColliderTD = rueda("TD");
  control->ColliderTI = rueda("TI");
  control->Auto = rb;
  control->CoM = hijo("CoM");
  control->ObjAlerones = hijo("ObjAlerones")->gameObject;

  auto* emisor = root->AddComponent<AudioEmitter>();
  auto* sonido = root->AddComponent<JXSonido>();
  sonido->controlador = control;
  sonido->emisorMotor = emisor;
  control->Sonido = sonido;

  auto* camaras = root->AddComponent<JXCamaras>();
  camaras->camaras = hijo("Camaras")->gameObject;
  camaras->camaraReversa = hijo("CamaraReversa")->gameObject;
  camaras->fuerzaLateral = -8.0f;  // the chase camera lags the turn
  camaras->fuerzaTilteo = 2.0f;

  controles->auto_ = control;
  controles->camaras = camaras;
  controles->Teclado = true;  // the desktop game drives from the keyboard...
  root->AddComponent<SelectorControles>()->controles = controles;  // ...or the screen, whichever was used last
  controles->fuerzaDireccion = 0.05f;  // full lock in 20 steps (0.4 s)
  controles->fuerzaCentrado = 0.85f;

  auto* tierra = hijo("Tierra")->gameObject->AddComponent<JXParticula>();
  tierra->autoRB = rb;
  auto* superficies = root->AddComponent<JXSuperficies>();
  superficies->auto_ = control;
  superficies->tierra = tierra;

  auto* paradas = root->AddComponent<JXParadas>();
  paradas->auto_ = control;

  // The driver leans against acceleration and the turn, and turns the wheel.
  auto* inercia = root->AddComponent<MovimientoInercia>();
  inercia->objeto = hijo("Piloto/Inercia");
  inercia->Auto = rb;
  inercia->FuerzaFrontal = -0.004f;
  inercia->FrontalMin = -0.05f;
  inercia->FrontalMax = 0.05f;
  inercia->FuerzaLateral = -4.0f;
  inercia->LateralMin = -0.05f;
  inercia->LateralMax = 0.05f;
  inercia->FuerzaVertical = 2.0f;
  inercia->VerticalMin = -0.03f;
  inercia->VerticalMax = 0.03f;
  inercia->SmootheoFrontal = 5;
  inercia->SmootheoLateral = 5;
  inercia->SmootheoVertical = 5;
  auto* figura = hijo("Piloto/Inercia")->GetChild(0)->gameObject;
  auto* animador = figura->AddComponent<Animator>();
  animador->clips.push_back(ClipVolante());
  auto* piloto = root->AddComponent<JXPiloto>();
  piloto->piloto = animador;
  piloto->auto_ = control;

  auto* rig = hijo("Modificador")->gameObject->AddComponent<JXModdeable>();
  rig->rigidbody = rb;
  rig->controlador = control;
  rig->sonidos = sonido;
  rig->CoM = hijo("CoM");
  rig->piloto = hijo("Piloto");
  rig->camaraAfuera = hijo("Camaras/PivoteAfuera/CamaraAfuera");
  rig->camaraCockpit = hijo("Camaras/CamaraCockpit");
  rig->camaraCapo = hijo("Camaras/CamaraCapo");
  rig->camaraReversa = hijo("CamaraReversa");
  rig->colliderAuto = hijo("Collider");
  rig->sensor = hijo("Sensor");
  rig->carcasa = hijo("Carcasa");
  rig->ruedaDD = control->ColliderDD;
  rig->ruedaDI = control->ColliderDI;
  rig->ruedaTD = control->ColliderTD;
  rig->ruedaTI = control->ColliderTI;
}

std::shared_ptr<AnimationClip> PlantillasAutos::ClipVolante() {
  // Centre at 0, full right at 30/70, centre again at 40/70, full left at the end.
  auto clip = std::make_shared<AnimationClip>();
  clip->name = JXPiloto::kClip;
  clip->length = 70.0f / 30.0f;
  const float fin = clip->length;
  const auto claves = [&](const Vector3& hombro, float giro) {
    const Quaternion centro = Quaternion::identity();
    const Quaternion derecha = Quaternion::Euler({giro, 0, 0});
    const Quaternion izquierda = Quaternion::Euler({-giro, 0, 0});
    return std::vector<AnimationClip::Clave>{{0.0f, hombro, centro},
                                            {fin * 30.0f / 70.0f, hombro, derecha},
                                            {fin * 40.0f / 70.0f, hombro, centro},
                                            {fin, hombro, izquierda}};
  };
  // Turning right the right arm drops and the left one rises; the reverse to the left.
  clip->pistas.push_back({"Cadera/Torso/BrazoD", claves({0.22f, 0.2f, 0}, 25.0f)});
  clip->pistas.push_back({"Cadera/Torso/BrazoI", claves({-0.22f, 0.2f, 0}, -25.0f)});
  return clip;
}

GameObject* PlantillasAutos::ConstruirIA() {
  GameObject* root = ConstruirComun("AutoIA", "AutoIA");
  Transform* t = root->transform;
  Nodo("SensorDelIzq", t, {-0.9f, 0.5f, 1.5f});
  Nodo("SensorTraIzq", t, {-0.9f, 0.5f, -1.5f});
  Nodo("SensorDelDer", t, {0.9f, 0.5f, 1.5f});
  Nodo("SensorTraDer", t, {0.9f, 0.5f, -1.5f});
  // Forward rays look straight ahead from the nose; the side-by-side detector sits mid-car.
  Nodo("DetectorCentro", t, {0, 0.5f, 2.4f});
  Nodo("DetectorIzq", t, {-0.7f, 0.5f, 2.3f});
  Nodo("DetectorDer", t, {0.7f, 0.5f, 2.3f});
  Nodo("DetectorLado", t, {0, 0.5f, 0});
  root->AddComponent<JXPosicion>()->identidad = root->GetComponent<IAIdentidad>();
  ArmarIA(root);
  return root;
}

void PlantillasAutos::ArmarIA(GameObject* root) {
  Transform* t = root->transform;
  const auto hijo = [t](const char* nombre) { return t->Find(nombre); };
  const auto rueda = [&](const char* nombre) { return hijo(nombre)->gameObject->GetComponent<WheelCollider>(); };
  auto* manager = root->AddComponent<VORIAManager>();
  auto* follower = root->AddComponent<VORIAv2>();
  auto* lado = root->AddComponent<VORIAAdelantamiento>();
  auto* sonido = root->AddComponent<JXSonido>();
  sonido->controladorIA = manager;
  sonido->emisorMotor = root->AddComponent<AudioEmitter>();
  manager->Sonido = sonido;
  manager->iaManejador = follower;
  manager->iaAdelantamiento = lado;
  manager->maxAnguloDirec = 28.0f;
  manager->limitadorBoxes = 60.0f;
  manager->ruedaDD = rueda("DD");
  manager->ruedaDI = rueda("DI");
  manager->ruedaTD = rueda("TD");
  manager->ruedaTI = rueda("TI");
  manager->CoM = hijo("CoM");
  // Dirt off the wheels on grass and gravel, as the player's car throws it.
  auto* tierra = hijo("Tierra")->gameObject->AddComponent<JXParticula>();
  tierra->autoRB = root->GetComponent<Rigidbody>();
  auto* superficiesIA = root->AddComponent<JXSuperficiesIA>();
  superficiesIA->ruedaDD = manager->ruedaDD;
  superficiesIA->ruedaDI = manager->ruedaDI;
  superficiesIA->ruedaTD = manager->ruedaTD;
  superficiesIA->ruedaTI = manager->ruedaTI;
  superficiesIA->tierra = tierra;
  // A stable set-up for a driver that does not catch slides: the rear tyres
  // hold 30% more sideways than the common curve, so full throttle out of a
  // bend does not turn the car round. The definition still sets each stiffness.
  for (WheelCollider* w : {manager->ruedaTD, manager->ruedaTI}) {
    w->sidewaysFriction.extremumValue = 1.3f;
    w->sidewaysFriction.asymptoteValue = 1.0f;
  }
  auto* rb = root->GetComponent<Rigidbody>();
  // Forward rays: a slower car ahead asks for braking sooner the faster we close on it.
  const auto detector = [&](const char* nombre, float guinada) {
    Transform* n = hijo(nombre);
    n->SetLocalEulerAngles({0, guinada, 0});
    auto* d = n->gameObject->AddComponent<IADetector>();
    d->layerCandidata = kCapaAutos;
    d->rbAuto = rb;
    d->distanciaMinPermitida = 4.0f;
    d->distanciaMaxPermitida = 50.0f;
    // Same speed: brake only nose to tail (proximity 0.7, 17 m); closing at 60 km/h: anywhere within 50 m.
    d->curvaFrenoDistancia = AnimationCurve::Linear(0.0f, 0.7f, 1.0f, 0.0f);
    return d;
  };
  manager->detectorFrontal = detector("DetectorCentro", 0);
  manager->detectorFrontalIzquierdo = detector("DetectorIzq", -4);
  manager->detectorFrontalDerecho = detector("DetectorDer", 4);
  // The side detectors are required to be there, but nothing reads what they
  // would see: they cast no ray (four of the seven rays a car would cast each frame).
  manager->detectorLatFIzq = detector("SensorDelIzq", -90);
  manager->detectorLatIzq = detector("SensorTraIzq", -90);
  manager->detectorLatFDer = detector("SensorDelDer", 90);
  manager->detectorLatDer = detector("SensorTraDer", 90);
  for (IADetector* lado : {manager->detectorLatFIzq, manager->detectorLatIzq, manager->detectorLatFDer, manager->detectorLatDer})
    lado->soloPresencia = true;
  // Only a car truly alongside (within a car length either way, closer than 5 m) pushes this one aside:
  // the wider default moved whole columns of a grid off the asphalt.
  auto* lateral = hijo("DetectorLado")->gameObject->AddComponent<IADetectorV3>();
  lateral->margenTrompa = 5.0f;
  lateral->margenCola = -5.0f;
  lateral->margenMinLateral = 2.5f;
  lateral->margenMaxLateral = 5.0f;
  manager->detectorV3 = lateral;

  auto* sensor = hijo("Sensor")->gameObject->AddComponent<IASensor>();
  sensor->Auto = follower;
  sensor->Identidad = root->GetComponent<IAIdentidad>();
  follower->sensor = sensor;

  auto* rig = hijo("Modificador")->gameObject->AddComponent<JXModdeableIA>();
  rig->rigidbody = rb;
  rig->manager = manager;
  rig->CoM = hijo("CoM");
  rig->piloto = hijo("Piloto");
  rig->colliderAuto = hijo("Collider");
  rig->sensor = hijo("Sensor");
  rig->carcasa = hijo("Carcasa");
  rig->sensorDelIzq = hijo("SensorDelIzq");
  rig->sensorTraIzq = hijo("SensorTraIzq");
  rig->sensorDelDer = hijo("SensorDelDer");
  rig->sensorTraDer = hijo("SensorTraDer");
  rig->ruedaDD = manager->ruedaDD;
  rig->ruedaDI = manager->ruedaDI;
  rig->ruedaTD = manager->ruedaTD;
  rig->ruedaTI = manager->ruedaTI;
  rig->sonidos = sonido;
}

// The bones are nested and their offsets add up, while the mesh boxes are given in the figure's
// own frame. The head bone ends up at height 0.1 + 0.3 + 0.42 = 0.82, close to the helmet box's
// centre at 0.84. Moving a bone's rest position therefore means moving the matching boxes as well.
GameObject* PlantillasAutos::ConstruirPiloto() {
  GameObject* root = GameObject::Create("Figura");
  Transform* t = root->transform;
  GameObject* cadera = Nodo("Cadera", t, {0, 0.1f, 0});
  GameObject* torso = Nodo("Torso", cadera->transform, {0, 0.3f, -0.05f});
  GameObject* cabeza = Nodo("Cabeza", torso->transform, {0, 0.42f, 0.02f});
  GameObject* brazoD = Nodo("BrazoD", torso->transform, {0.22f, 0.2f, 0});
  GameObject* brazoI = Nodo("BrazoI", torso->transform, {-0.22f, 0.2f, 0});

  // Seated: legs stretched forward, arms reaching for the wheel.
  auto cuerpo = Mesh::Create("Cuerpo");
  ModeloAuto::AgregarCaja(*cuerpo, {0, 0.42f, -0.05f}, {0.4f, 0.5f, 0.24f});
  ModeloAuto::AgregarCaja(*cuerpo, {0.1f, 0.12f, 0.35f}, {0.15f, 0.15f, 0.75f});
  ModeloAuto::AgregarCaja(*cuerpo, {-0.1f, 0.12f, 0.35f}, {0.15f, 0.15f, 0.75f});
  ModeloAuto::AgregarCaja(*cuerpo, {0.22f, 0.55f, 0.2f}, {0.1f, 0.1f, 0.45f});
  ModeloAuto::AgregarCaja(*cuerpo, {-0.22f, 0.55f, 0.2f}, {0.1f, 0.1f, 0.45f});
  auto* buzo = Nodo("Cuerpo", t)->AddComponent<SkinnedMeshRenderer>();
  buzo->sharedMesh = cuerpo;
  buzo->sharedMaterials = {ModeloAuto::MaterialCompartido("Buzo", Color(0.2f, 0.2f, 0.22f))};
  buzo->rootBone = cadera->transform;
  // The head is left out here because the helmet is a separate renderer with that bone alone.
  buzo->bones = {cadera->transform, torso->transform, brazoD->transform, brazoI->transform};

  auto* casco = Nodo("Casco", t)->AddComponent<SkinnedMeshRenderer>();
  auto cascoMesh = Mesh::Create("Casco");
  ModeloAuto::AgregarCaja(*cascoMesh, {0, 0.84f, -0.03f}, {0.26f, 0.26f, 0.3f});
  // The cap spans 0.96 to 1.02 and the box below ends at 0.97, so they overlap by 0.01 and show no
  // gap.
  ModeloAuto::AgregarCaja(*cascoMesh, {0, 0.99f, -0.03f}, {0.2f, 0.06f, 0.24f});
  casco->sharedMesh = cascoMesh;
  casco->sharedMaterials = {ModeloAuto::MaterialCompartido("Casco", Color::white())};
  casco->rootBone = cabeza->transform;
  casco->bones = {cabeza->transform};
  return root;
}
