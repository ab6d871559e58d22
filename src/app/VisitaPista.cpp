#include "app/VisitaPista.h"

#include <chrono>

#include "app/PilotoBot.h"
#include "data/Claves.h"
#include "hud/JXHUD.h"
#include "menu/CargaNiveles.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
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
}

void VisitaPista::Registrar(TipoSesion tipo, int objetivo, const std::vector<AutoResultado>& filas) {
  Sesion s;
  s.tipo = tipo;
  s.vueltasObjetivo = objetivo;
  s.filas = filas;
  sesiones.push_back(std::move(s));
}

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
        bot_ = nullptr;
        if (++cuadrosSinAuto > 10) {
          error = "la escena " + pista_ + " no tiene el auto del jugador, su HUD o el manager de la pista";
          return false;
        }
        continue;
      }
      inicioSesion = engine.time;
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
      Registrar(t.sesion, managerSesion_->vueltasObjetivo, t.filas);
      if (t.sesion == TipoSesion::Clasificacion) {
        hud_->SiguienteSesionQualy();
      } else if (t.sesion == TipoSesion::Serie) {
        hud_->SiguienteSesionSerie();
      } else {
        hud_->TouchSalir();
        salio = true;
      }
      if (bot_ && !salio) bot_->Reubicar();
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
