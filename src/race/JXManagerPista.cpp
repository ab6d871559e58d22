/*
 * Fills the track with cars when the scene starts and puts those same cars back on their slots
 * between sessions. The start runs in a fixed order: stored choices, then car lists and spawn
 * poses, then the cars, each step reading members the step before filled. While spawning,
 * autosCargados is both the number of cars and the slot of the next one, so the order of the
 * CargarAuto calls decides who stands where. NuevaSesion creates no car: it walks a result order,
 * finds each row's car by identity id, resets its components and places it.
 */
#include "race/JXManagerPista.h"

#include <algorithm>

#include "ai/IAIdentidad.h"
#include "ai/IASensor.h"
#include "ai/VORIAv2.h"
#include "career/Campeonato.h"
#include "data/BDAutos.h"
#include "data/BDCategorias.h"
#include "data/BDPilotos.h"
#include "data/Claves.h"
#include "hud/JXHUD.h"
#include "hud/JXSpotter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/RenderSettings.h"
#include "platform/Rigidbody.h"
#include "platform/Resources.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "race/JXResultados.h"
#include "race/JXTiempos.h"
#include "race/ManagerSesionORLU.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"
#include "vehicle/JXModdeable.h"
#include "vehicle/JXModdeableIA.h"
#include "vehicle/JXParadas.h"


namespace {
// Must equal the id JXResultados searches its lists for, as the player's row is found by it;
// NuevaSesion also tells the player's car from the others by it.
constexpr const char* kIdJugador = "Jugador";  // identity id of the player's car
constexpr const char* kPlantillaJugador = "Prefabs/Autos/JugadorBase";
constexpr const char* kPlantillaIA = "Prefabs/Autos/IABase";


// The texture at the path, or the fallback when there is none.
std::shared_ptr<Texture> TexturaO(const std::string& ruta, const char* respaldo) {
  if (Resources::TextureExists(ruta)) return Resources::LoadTexture(ruta);
  return Resources::LoadTexture(respaldo);
}
}  // namespace

void JXManagerPista::Start() {
  autosCargados = 0;
  tipoSesion = Claves::Sesion.Leer();
  tipoClima = Claves::OpcionesClima.Leer();
  managerResultados = GetComponent<JXResultados>();
  managerSesiones = GetComponent<ManagerSesionORLU>();
  // Needs tipoSesion, which decides whether the category comes from the championship. It also has
  // to precede SpawnearAutos, which draws from the lists and poses filled here.
  LlenarListas();
  PonerGuiaYClima();
  SpawnearAutos();
}

// Copies the poses by value, so the lists do not depend on the scene objects afterwards. A missing
// parent gives an empty list, and the slot lookups then fail on their range check.
void JXManagerPista::Recolectar(const GameObject* padre, std::vector<Pose>& destino) {
  destino.clear();
  if (!padre) return;
  const Transform* t = padre->transform;
  destino.reserve(static_cast<size_t>(t->childCount()));
  for (int i = 0; i < t->childCount(); ++i) {
    const Transform* hijo = t->GetChild(i);
    destino.push_back({hijo->position(), hijo->rotation()});
  }
}

void JXManagerPista::LlenarListas() {
  categoria_ = Claves::IDCategoria.Leer();
  // The championship's own category replaces the stored one. When no championship loads,
  // campeonato stays null and the stored category stands, which SpawnearAutos takes as a session
  // with the player's car alone.
  campeonato.reset();
  if (tipoSesion == 3) {
    if (auto c = Campeonato::Cargar()) {
      campeonato = std::make_shared<Campeonato>(std::move(*c));
      categoria_ = campeonato->idCategoria;
    } else {
      Log::Warning("Carrera de campeonato sin campeonato guardado: solo se carga el auto del jugador de " +
                   categoria_);
    }
  }

  // One load (a missing list logs its one line), two working copies.
  BDAutos totales;
  BDAutos::Cargar(categoria_, totales);
  // Copied before the move below empties the source. autosDisponibles shrinks as cars are drawn;
  // autosTotales stays whole, so pointers into it and the championship's idAuto index keep meaning
  // the same car.
  autosDisponibles = totales.autos;
  autosTotales = std::move(totales.autos);
  autosEnpista.clear();
  autosEnpista.reserve(autosTotales.size());

  BDPilotos gear;
  BDPilotos::Cargar(gear);
  cascos = std::move(gear.cascos);
  buzos = std::move(gear.ropa);

  BDCategorias categorias;
  // Set before the load, so a failed load or an unknown category leaves a standing start and no
  // heats.
  largadaMovimiento = false;
  cantSeries = 0;
  if (BDCategorias::Cargar(categorias)) {
    if (const Categoria* c = categorias.GetCategoriaPorID(categoria_)) {
      largadaMovimiento = c->largadaMovimiento;
      cantSeries = c->cantidadSeries;
    } else {
      Log::Error("Categoría desconocida: " + categoria_ + "; se larga detenido");
    }
  }
  // Decides whether modes 1 and 3 open with qualifying or go straight to the final; a championship
  // race runs the full weekend whatever the stored option says.
  carreraCompleta = Claves::OpcionesTipoCarrera.Leer() == 1 || tipoSesion == 3;

  Recolectar(posBoxes, boxes);
  Recolectar(posGrillas, grillas);
  Recolectar(posLargadaMovimiento, grillasMovimiento);
  autosCargadosObj.clear();
  autosCargadosObj.reserve(boxes.size() + 1);
  orden_.reserve(boxes.size() + 1);
}

void JXManagerPista::PonerGuiaYClima() {
  if (pista) {
    if (Transform* guia = pista->transform->Find("Guia")) guia->gameObject->SetActive(Claves::OpcionesGraficosGuia.Leer() == 1);
  }
  const bool nublado = tipoClima != 0;
  if (climaNublado) climaNublado->SetActive(nublado);
  if (climaSoleado) climaSoleado->SetActive(!nublado);
  RenderSettings::SetSkybox(nublado ? cieloNublado : cieloSoleado);
}

void JXManagerPista::SpawnearAutos() {
  const int opcion = Claves::OpcionesCantidadAutos.Leer();
  // An option outside 0..4 asks for 18 cars, the same as option 3, and never indexes past the
  // table.
  int cantidadIA = opcion >= 0 && opcion <= 4 ? kCantidadesIA[opcion] : 18;

  const std::string idJugador = Claves::IDAutoPlayer.Leer();
  const Auto* autoJugador = nullptr;
  for (const Auto& a : autosTotales)
    if (a.id == idJugador) {
      autoJugador = &a;
      break;
    }
  // The player's car leaves the pool before the field is drawn, so the random draw cannot pick
  // that entry for a computer-driven car. autoJugador is not affected: it points into
  // autosTotales.
  for (auto it = autosDisponibles.begin(); it != autosDisponibles.end(); ++it)
    if (it->id == idJugador) {
      autosDisponibles.erase(it);
      break;
    }

  switch (tipoSesion) {
    case 1: {
      // Has to be set before the first CargarAuto, since PoseDeLugar and the starting speed both
      // depend on it.
      tipoDeSesion = carreraCompleta ? TipoSesion::Clasificacion : TipoSesion::Final;
      const int lugaresIA = LugaresIA();
      // Two caps in turn, places and then cars. With option 4 (21 cars), 20 boxes, 24 grid slots
      // and the player present, LugaresIA gives 20 - 1 = 19; if 16 cars are left in the pool, the
      // field ends at 16.
      if (cantidadIA > lugaresIA) {
        Log::Warning("La pista tiene lugar para " + std::to_string(lugaresIA) + " autos de la IA de los " +
                     std::to_string(cantidadIA) + " pedidos");
        cantidadIA = lugaresIA;
      }
      if (cantidadIA > static_cast<int>(autosDisponibles.size())) {
        Log::Warning("La categoría " + categoria_ + " tiene " + std::to_string(autosDisponibles.size()) +
                     " autos para los " + std::to_string(cantidadIA) + " de la IA pedidos");
        cantidadIA = static_cast<int>(autosDisponibles.size());
      }
      Auto elegido;
      for (int i = 0; i < cantidadIA && ElegirAutoNoCargado(elegido); ++i) CargarAuto(true, false, elegido, categoria_);
      // Loaded after the field, so the player takes the slot behind it: with 16 computer-driven
      // cars in slots 0..15, slot 16. In qualifying the hotlap pose is used instead of that slot's
      // box.
      if (cargarJugador) {
        if (autoJugador)
          CargarAuto(true, true, *autoJugador, categoria_);
        else
          Log::Error("Auto del jugador no encontrado: " + idJugador + " en " + categoria_);
      }
      break;
    }
    case 3: {
      tipoDeSesion = carreraCompleta ? TipoSesion::Clasificacion : TipoSesion::Final;
      if (campeonato) {
        const int lugaresIA = LugaresIA();
        int cargadosIA = 0;
        // Holds pointers to the ids inside campeonato->puntos, so that list must not change while
        // the loop runs.
        std::vector<const std::string*> vistos;  // a repeated id would give two cars one identity
        vistos.reserve(campeonato->puntos.size());
        for (const ChampPuntaje& fila : campeonato->puntos) {
          if (fila.idPiloto == Campeonato::kIdJugador) continue;
          if (std::any_of(vistos.begin(), vistos.end(), [&](const std::string* v) { return *v == fila.idPiloto; })) {
            Log::Warning("Piloto repetido en el campeonato: " + fila.idPiloto + "; se usa solo su primera fila");
            continue;
          }
          // Noted before the catalogue lookup, so a second row is reported as repeated even when
          // its car does not exist.
          vistos.push_back(&fila.idPiloto);
          const Auto* a = nullptr;
          for (const Auto& x : autosTotales)
            if (x.id == fila.idPiloto) {
              a = &x;
              break;
            }
          if (!a) {
            Log::Error("Auto no encontrado: " + fila.idPiloto + " en " + categoria_);
            continue;
          }
          // Tested after the lookup, so a row without a car uses up no place. The loop goes on
          // instead of stopping, which gives each driver left out a log line.
          if (cargadosIA == lugaresIA) {
            Log::Warning("La pista no tiene más lugares: " + fila.idPiloto + " queda afuera");
            continue;
          }
          CargarAuto(true, false, *a, categoria_);
          ++cargadosIA;
        }
        if (cargarJugador) {
          // idAuto is a position in the catalogue, not an id, so it is only good against
          // autosTotales in its loaded order and is range-checked first.
          if (campeonato->idAuto >= 0 && campeonato->idAuto < static_cast<int>(autosTotales.size()))
            CargarAuto(true, true, autosTotales[static_cast<size_t>(campeonato->idAuto)], categoria_);
          else
            Log::Error("Auto del jugador no encontrado: índice " + std::to_string(campeonato->idAuto) + " en " +
                       categoria_);
        }
        break;
      }
      if (cargarJugador && autoJugador) CargarAuto(true, true, *autoJugador, categoria_);
      break;
    }
    case 0:
    case 2:
      // The player's car is the only one here. It is loaded with paraGrilla false, which puts it
      // in pit box 0 with the limiter on.
      tipoDeSesion = TipoSesion::Practica;
      if (cargarJugador) {
        if (autoJugador)
          CargarAuto(false, true, *autoJugador, categoria_);
        else
          Log::Error("Auto del jugador no encontrado: " + idJugador + " en " + categoria_);
      }
      break;
    default:
      break;
  }
}

int JXManagerPista::LugaresIA() const {
  // A race weekend moves the field from the pit boxes (qualifying) to the
  // grid (heat and final): every car needs both, so the smaller count caps
  // the field, and the player's place is kept out of it.
  const size_t grilla = (largadaMovimiento ? grillasMovimiento : grillas).size();
  const int lugares = static_cast<int>(std::min(boxes.size(), grilla));
  // With no boxes or no grid slots the subtraction would give -1, so the result is held at 0.
  return std::max(0, lugares - (cargarJugador ? 1 : 0));
}

// Draws without replacement: the entry leaves autosDisponibles, so a later call cannot return it
// again. With 5 cars left the index is 0..3. elegido is a copy because the erase shifts the
// entries behind it.
bool JXManagerPista::ElegirAutoNoCargado(Auto& elegido) {
  if (autosDisponibles.empty()) return false;
  const int n = static_cast<int>(autosDisponibles.size());
  // 0 .. n-2: the last entry is taken only when it is the only one left.
  const int i = Random::Range(0, n - 1);
  elegido = autosDisponibles[static_cast<size_t>(i)];
  autosDisponibles.erase(autosDisponibles.begin() + i);
  autosEnpista.push_back(elegido);
  return true;
}

// Chooses the list by session: grid slots for grid sessions, the hotlap pose for the player in
// qualifying, pit boxes for the rest, including computer-driven cars in qualifying. When it
// returns false, pose has not been written.
bool JXManagerPista::PoseDeLugar(bool paraGrilla, bool jugador, int lugar, Pose& pose) const {
  const auto tomar = [&](const std::vector<Pose>& lista) {
    if (lugar < 0 || lugar >= static_cast<int>(lista.size())) return false;
    pose = lista[static_cast<size_t>(lugar)];
    return true;
  };
  if (paraGrilla && EnGrilla(tipoDeSesion)) return tomar(largadaMovimiento ? grillasMovimiento : grillas);
  if (paraGrilla && tipoDeSesion == TipoSesion::Clasificacion && jugador) {
    if (!hotlap) return false;
    pose = {hotlap->transform->position(), hotlap->transform->rotation()};
    return true;
  }
  return tomar(boxes);
}

GameObject* JXManagerPista::CargarAuto(bool paraGrilla, bool jugador, const Auto& autoX, const std::string& categoria) {
  const int lugar = autosCargados;
  Pose pose;
  // The place is settled before anything is created. Both early returns leave autosCargados as it
  // was, so the next car gets this same slot and no gap opens.
  if (!PoseDeLugar(paraGrilla, jugador, lugar, pose)) {
    Log::Error("Sin lugar de largada " + std::to_string(lugar) + " para el auto " + autoX.id);
    return nullptr;
  }
  GameObject* obj = Resources::Instantiate(jugador ? kPlantillaJugador : kPlantillaIA, pose.position, pose.rotation);
  if (!obj) return nullptr;

  if (jugador) {
    autoPlayer = obj->GetComponent<JXControlador>();
    Transform* rig = obj->transform->GetChild(0);
    if (auto* moddeable = rig ? rig->gameObject->GetComponent<JXModdeable>() : nullptr) moddeable->ColectarDatos(autoX.prefab);
    PonerRopa(obj);
  }
  if (!jugador) {
    Transform* rig = obj->transform->GetChild(0);
    if (auto* moddeable = rig ? rig->gameObject->GetComponent<JXModdeableIA>() : nullptr) moddeable->ColectarDatos(autoX.prefab);
  }
  PonerSkin(obj, categoria, autoX.paint);
  // The player is registered under the fixed id and the stored name, not the catalogue's, while
  // the others keep their catalogue id, which result rows and championship rows are matched by.
  if (auto* identidad = obj->GetComponent<IAIdentidad>()) {
    if (jugador)
      identidad->CargarIdentidad(autoX.marca, Claves::NombreJugador.Leer(), autoX.numero, kIdJugador, autoX.prefab);
    else
      identidad->CargarIdentidad(autoX.marca, autoX.nombre, autoX.numero, autoX.id, autoX.prefab);
  }

  // Metres per second: a rolling grid gives 3.5 to the player and 7.5 to the others, qualifying
  // gives 12.5 to the player only, and everything else starts at rest.
  float velocidad = 0.0f;
  if (paraGrilla && largadaMovimiento && EnGrilla(tipoDeSesion))
    velocidad = jugador ? kVelocidadMovimientoJugador : kVelocidadMovimientoIA;
  else if (jugador && tipoDeSesion == TipoSesion::Clasificacion)
    velocidad = kVelocidadHotlap;
  Colocar(obj, pose, velocidad);
  if (jugador && !paraGrilla && autoPlayer) autoPlayer->PonerLimitador(kLimitadorBoxes);

  if (auto* ia = obj->GetComponent<VORIAv2>()) {
    Pose box;
    // Asks for the pit box even when the car stands on the grid: the car in slot 3 gets box 3.
    // This is why LugaresIA counts the boxes as well as the grid.
    if (PoseDeLugar(false, false, lugar, box)) ia->SetearPosicionBoxes(box.position, box.rotation);
  }

  ++autosCargados;
  autosCargadosObj.push_back(obj);
  return obj;
}

// Writes the pose to the transform and to the body so that both agree. The transform goes first
// because the velocity follows its new forward direction; a speed of 0 also wipes what the car
// carried from the last session.
void JXManagerPista::Colocar(GameObject* autoObj, const Pose& pose, float velocidad) {
  autoObj->transform->SetPositionAndRotation(pose.position, pose.rotation);
  if (auto* rb = autoObj->GetComponent<Rigidbody>()) {
    rb->SetPosition(pose.position);
    rb->SetRotation(pose.rotation);
    rb->SetVelocity(autoObj->transform->forward() * velocidad);
  }
}

void JXManagerPista::PonerRopa(GameObject* autoObj) {
  const int idBuzo = Claves::IDBuzo.Leer();
  const int idCasco = Claves::IDCasco.Leer();
  // The stored ids are positions in the gear lists, so one outside the current list must not be
  // used as an index; no path is built from it.
  const std::string rutaBuzo = idBuzo >= 0 && idBuzo < static_cast<int>(buzos.size())
                                   ? "Skins/Buzos/" + buzos[static_cast<size_t>(idBuzo)].paint
                                   : std::string();
  const std::string rutaCasco = idCasco >= 0 && idCasco < static_cast<int>(cascos.size())
                                    ? "Skins/Cascos/" + cascos[static_cast<size_t>(idCasco)].paint
                                    : std::string();
  for (SkinnedMeshRenderer* r : autoObj->GetComponentsInChildren<SkinnedMeshRenderer>(true))
    for (const auto& m : r->materials()) {
      if (!m) continue;
      // The whole name is compared, suffix included, so a material called just "Buzo" is left
      // alone.
      if (m->name == "Buzo (Instance)")
        m->SetTexture(Material::kMainTex, TexturaO(rutaBuzo, "Skins/Buzos/ompNegro"));
      else if (m->name == "Casco (Instance)")
        m->SetTexture(Material::kMainTex, TexturaO(rutaCasco, "Skins/Cascos/blanco"));
    }
}

void JXManagerPista::PonerSkin(GameObject* autoObj, const std::string& categoria, const std::string& paint) {
  // Paint P1 in category C1 looks for Skins/C1/P1 on the body and Skins/C1/P1Vidrio on the glass.
  // Each falls back separately, so a livery without its own glass still shows its body.
  const std::string ruta = "Skins/" + categoria + "/" + paint;
  for (MeshRenderer* r : autoObj->GetComponentsInChildren<MeshRenderer>(true))
    for (const auto& m : r->materials()) {
      if (!m) continue;
      if (m->name == "VORSkin (Instance)")
        m->SetTexture(Material::kMainTex, TexturaO(ruta, "Skins/Base"));
      else if (m->name == "VORVidrio (Instance)")
        m->SetTexture(Material::kMainTex, TexturaO(ruta + "Vidrio", "Skins/BaseVidrio"));
    }
}

void JXManagerPista::NuevaSesion(const std::vector<AutoResultado>* autosEnOrden) {
  // A copy: the order may be one of the classification's own lists, which
  // the restart below empties.
  orden_ = autosEnOrden ? *autosEnOrden : resultadosProvi;
  // The sequencer moves first because sesionActual is read below as the new session, and the
  // classification is emptied before the loop seeds it again.
  if (managerSesiones) managerSesiones->SiguienteSesion();
  if (managerResultados) managerResultados->ReiniciarResultados();

  const TipoSesion nueva = managerSesiones ? managerSesiones->sesionActual : TipoSesion::Practica;
  const std::vector<Pose>* lugares = &boxes;
  float velocidad = 0.0f;
  // Depends on the order of the TipoSesion values: Serie and those after it go to the grid, those
  // before it to the pit boxes at rest.
  if (static_cast<int>(nueva) >= static_cast<int>(TipoSesion::Serie)) {
    lugares = largadaMovimiento ? &grillasMovimiento : &grillas;
    velocidad = largadaMovimiento ? kVelocidadMovimientoIA : 0.0f;
  }

  size_t lugar = 0;
  for (const AutoResultado& fila : orden_) {
    GameObject* encontrado = nullptr;
    IAIdentidad* identidad = nullptr;
    for (GameObject* obj : autosCargadosObj) {
      // The list keeps its pointer after a car is destroyed, so this test comes before any
      // component is read.
      if (!obj || obj->destroyed()) continue;
      auto* ident = obj->GetComponent<IAIdentidad>();
      if (ident && ident->GetID() == fila.id) {
        encontrado = obj;
        identidad = ident;
      }
    }
    if (!encontrado) continue;  // a row without a car takes no slot
    // lugar only grows, so once the slots run out no later row could fit either and the loop ends.
    if (lugar >= lugares->size()) {
      Log::Error("Sin lugar de largada " + std::to_string(lugar) + " para el auto " + fila.id);
      break;
    }
    if (auto* ia = encontrado->GetComponent<VORIAv2>()) ia->RutinaStart();
    if (Transform* s = encontrado->transform->Find("Sensor")) {
      if (auto* sensorIA = s->gameObject->GetComponent<IASensor>()) sensorIA->RutinaStart();
      if (auto* tiempos = s->gameObject->GetComponent<JXTiempos>()) tiempos->RutinaStart();
    }
    // The player's car starts the session afresh: grid hold re-armed, limiter
    // only on a pit box, nothing held, the pit visit over.
    if (auto* control = encontrado->GetComponent<JXControlador>()) {
      control->RutinaStart();
      if (lugares == &boxes) control->PonerLimitador(kLimitadorBoxes);
    }
    if (auto* controles = encontrado->GetComponent<JXControles>()) controles->SoltarTodo();
    if (auto* paradas = encontrado->GetComponent<JXParadas>()) paradas->SalioDeBoxes();
    if (auto* spotter = encontrado->GetComponent<JXSpotter>()) spotter->RutinaStart();
    if (auto* hud = encontrado->GetComponent<JXHUD>()) hud->SetearSesion();
    // Comes before SembrarAuto, which copies the identity's laps, times and position into the new
    // row.
    identidad->IdentidadStart();
    // Every re-gridded car has its row from the start, in grid order.
    if (managerResultados) managerResultados->SembrarAuto(*identidad);
    const bool esJugador = fila.id == kIdJugador;
    // At a rolling start the others get 7.5 m/s and the player 7.5 * 0.5 = 3.75; at a standing
    // start both get 0.
    Colocar(encontrado, (*lugares)[lugar], esJugador ? velocidad * 0.5f : velocidad);
    ++lugar;
  }
}
