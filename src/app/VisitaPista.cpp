/*
 * Runs a full visit to a track by stepping the engine frame by frame and pressing the HUD's
 * buttons when the race state calls for it. Correr owns the loop: it waits for the track's scene,
 * has Enganchar find the cars and managers, then watches the results component for finished
 * sessions. Parrilla reads the grid when a session begins and keeps it in parrillaActual_ until
 * Registrar files it with that session's rows. The found pointers and the session list are not
 * reset when Correr begins, so one object serves one visit.
 */
#include "app/VisitaPista.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "ai/IAIdentidad.h"
#include "app/PilotoBot.h"
#include "data/Claves.h"
#include "hud/JXHUD.h"
#include "menu/CargaNiveles.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "race/JXManagerPista.h"
#include "race/JXResultados.h"
#include "race/ManagerSesionORLU.h"

const char* VisitaPista::NombreTipo(TipoSesion t) {
  switch (t) {
    case TipoSesion::Practica: return "Practica";
    case TipoSesion::Clasificacion: return "Clasificacion";
    case TipoSesion::Serie: return "Serie";
    case TipoSesion::Final: return "Final";
    case TipoSesion::Contrarreloj: return "Contrarreloj";
  }
  return "?";
}

// Leaves the pointers untouched while the player's car or the track manager is absent, so the
// caller can try again next frame. A bot already on the car is reused, which keeps repeated calls
// from adding a second driver.
void VisitaPista::Enganchar() {
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  GameObject* manager = GameObject::FindWithTag("ManagerPista");
  if (!jugador || !manager) return;
  autos = static_cast<int>(GameObject::FindGameObjectsWithTag("AutoPlayer").size() +
                           GameObject::FindGameObjectsWithTag("AutoIA").size());
  bot_ = jugador->GetComponent<PilotoBot>();
  if (!bot_) bot_ = jugador->AddComponent<PilotoBot>();
  hud_ = jugador->GetComponent<JXHUD>();
  resultados_ = manager->GetComponent<JXResultados>();
  managerSesion_ = manager->GetComponent<ManagerSesionORLU>();
  managerPista_ = manager->GetComponent<JXManagerPista>();
}

// Matches each car to its nearest grid slot and sorts by slot. Cars nearest slots 2, 0 and 1 come
// out in the order 0, 1, 2; empty slots leave no gap in the list, and cars sharing a slot are
// ordered by id. Sessions without a grid give an empty list.
std::vector<std::string> VisitaPista::Parrilla() const {
  std::vector<std::string> ids;
  if (!managerPista_ || !managerSesion_) return ids;
  const TipoSesion s = managerSesion_->sesionActual;
  if (s != TipoSesion::Serie && s != TipoSesion::Final) return ids;
  const auto& lugares = managerPista_->largadaMovimiento ? managerPista_->grillasMovimiento : managerPista_->grillas;
  std::vector<std::pair<size_t, std::string>> ocupados;
  for (const char* tag : {"AutoPlayer", "AutoIA"})
    for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) {
      const IAIdentidad* identidad = o->GetComponent<IAIdentidad>();
      if (!identidad) continue;
      size_t mejor = 0;
      float distancia = 1e30f;
      for (size_t i = 0; i < lugares.size(); ++i) {
        const float d = Vector3::Distance(o->transform->position(), lugares[i].position);
        if (d < distancia) {
          distancia = d;
          mejor = i;
        }
      }
      ocupados.emplace_back(mejor, identidad->GetID());
    }
  std::sort(ocupados.begin(), ocupados.end());
  for (auto& [lugar, id] : ocupados) ids.push_back(std::move(id));
  return ids;
}

void VisitaPista::Registrar(TipoSesion tipo, int objetivo, const std::vector<AutoResultado>& filas) {
  Sesion s;
  s.tipo = tipo;
  s.vueltasObjetivo = objetivo;
  s.filas = filas;
  s.parrilla = std::move(parrillaActual_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before the next
  // session.
  parrillaActual_.clear();
  sesiones.push_back(std::move(s));
}

// A negative maxCuadros means no frame limit, and 0 runs no frame at all. Reaching the limit still
// returns true, with only the sessions finished so far recorded.
bool VisitaPista::Correr(const std::string& pista, float segundosCuadro, int vueltasPractica, int maxCuadros,
                         std::string& error) {
  pista_ = pista;
  Engine& engine = Engine::Get();
  const auto inicio = std::chrono::steady_clock::now();
  const int modo = Claves::Sesion.Leer();
  const bool practica = modo == 0 || modo == 2;  // practice, legends and time attack leave after the bot's laps

  SceneManager::LoadScene("CargandoEscenas");
  bool salio = false;           // the exit button was pressed
  size_t terminadasVistas = 0;  // sessions of the classification already reported
  double inicioSesion = engine.time;
  int cuadrosSinAuto = 0;
  for (int cuadro = 0; maxCuadros < 0 || cuadro < maxCuadros; ++cuadro) {
    engine.Frame(segundosCuadro);
    AudioSystem::AdvanceCapture(segundosCuadro);
    const std::string& activa = SceneManager::GetActiveSceneName();
    // After the exit button, frames keep running until the active scene changes, so the game can
    // finish leaving the race.
    if (salio) {
      if (activa != pista_) break;  // the race scene has been left
      continue;
    }
    if (activa != pista_) {
      if (engine.time - inicioSesion > kMaxSegundosSesion) {
        error = "la escena " + pista_ + " no terminó de cargar";
        return false;
      }
      continue;
    }
    if (!bot_) {
      // The track manager spawns the cars when the scene starts: wait for them.
      Enganchar();
      if (!bot_ || !hud_ || !resultados_ || !managerSesion_) {
        // The retry hangs on bot_ alone, so it is cleared even if only another component was
        // absent. The eleventh failed frame ends the visit.
        bot_ = nullptr;
        if (++cuadrosSinAuto > 10) {
          error = "la escena " + pista_ + " no tiene el auto del jugador, su HUD o el manager de la pista";
          return false;
        }
        continue;
      }
      // The time limit restarts here, so loading does not count against the first session.
      inicioSesion = engine.time;
      parrillaActual_ = Parrilla();  // a final alone starts on the grid
    }

    if (practica) {
      if (resultados_->getVueltasJugador() >= vueltasPractica) {
        Registrar(managerSesion_->sesionActual, vueltasPractica, resultados_->getAutosPVueltas());
        hud_->TouchSalir();
        salio = true;
      }
    } else if (resultados_->getSesionesTerminadas().size() > terminadasVistas) {
      // A results screen has opened: report it, then press its button.
      const JXResultados::SesionTerminada& t = resultados_->getSesionesTerminadas()[terminadasVistas++];
      // The rows are copied before any button is pressed, while the finished session is still at
      // hand.
      Registrar(t.sesion, managerSesion_->vueltasObjetivo, t.filas);
      if (t.sesion == TipoSesion::Clasificacion) {
        hud_->SiguienteSesionQualy();
      } else if (t.sesion == TipoSesion::Serie) {
        hud_->SiguienteSesionSerie();
      } else {
        hud_->TouchSalir();
        salio = true;
      }
      if (!salio) {
        // The bot must pick its aim again from the car's new place, so this follows the button
        // press.
        bot_->Reubicar();
        parrillaActual_ = Parrilla();  // the re-grid happens as the button is pressed
      }
      inicioSesion = engine.time;
    }
    if (!salio && engine.time - inicioSesion > kMaxSegundosSesion) {
      error = "la sesión no terminó en " + std::to_string(static_cast<int>(kMaxSegundosSesion)) + " s de juego";
      return false;
    }
  }
  segundosReales = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  return true;
}
