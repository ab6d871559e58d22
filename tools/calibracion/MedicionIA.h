#pragma once

// Measures what the AI does on track: a final of a small field of AI cars
// (no player car) from a seeded generator, run until every car has timed the
// laps asked for, and the median of the cars' best laps. Shared by the
// calibration tool and the test that keeps the reference times honest.

#include <algorithm>
#include <string>
#include <vector>

#include "ai/IAIdentidad.h"
#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "race/JXManagerPista.h"

namespace MedicionIA {

struct Resultado {
  bool ok = false;          // the scene loaded and every car timed its laps
  float mediana = 0.0f;     // median of the cars' best laps, seconds
  float mejor = 0.0f;       // fastest lap of the field
  int autos = 0;            // cars in the field
};

// `vueltasCronometradas` timed laps per car (the first crossing from the grid only starts the clock).
inline Resultado Medir(const std::string& pista, const std::string& categoria, int dificultad, uint32_t semilla,
                       int vueltasCronometradas = 2, float segundosMax = 900.0f) {
  Resultado r;
  Engine::Get().Reset();
  Prefs::Close();  // an in-memory store: nothing of the player's is touched
  Random::InitState(semilla);
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);  // the final alone, from the grid
  Claves::OpcionesCantidadAutos.Guardar(0);
  Claves::OpcionesVueltas.Guardar(vueltasCronometradas + 1);
  Claves::OpcionesDificultadIA.Guardar(dificultad);
  Claves::IDCategoria.Guardar(categoria);
  if (!SceneManager::LoadScene(pista)) return r;
  Engine::Get().Frame(0.0f);
  GameObject* m = GameObject::FindWithTag("ManagerPista");
  if (!m) return r;
  m->GetComponent<JXManagerPista>()->cargarJugador = false;
  Engine::Get().Frame(1.0f / 60.0f);
  std::vector<IAIdentidad*> autos;
  for (GameObject* o : GameObject::FindGameObjectsWithTag("AutoIA")) autos.push_back(o->GetComponent<IAIdentidad>());
  r.autos = static_cast<int>(autos.size());
  if (autos.empty()) return r;
  std::vector<float> mejores(autos.size(), 1e13f);
  std::vector<int> cronometradas(autos.size(), 0);
  std::vector<float> vistos(autos.size(), 1e13f);
  const float dt = 1.0f / 60.0f;
  for (int f = 0; f < static_cast<int>(segundosMax / dt); ++f) {
    Engine::Get().Frame(dt);
    bool todos = true;
    for (size_t i = 0; i < autos.size(); ++i) {
      const float t = autos[i]->ultimoTiempo;
      // A lap ends at the line; the lap that goes through the pits is not a racing lap.
      if (t != vistos[i] && t < 1e12f && cronometradas[i] < vueltasCronometradas) {
        mejores[i] = std::min(mejores[i], t);
        ++cronometradas[i];
      }
      vistos[i] = t;
      todos = todos && cronometradas[i] >= vueltasCronometradas;
    }
    if (todos) {
      r.ok = true;
      break;
    }
  }
  std::vector<float> validos;
  for (float t : mejores)
    if (t < 1e12f) validos.push_back(t);
  if (validos.empty()) return r;
  std::sort(validos.begin(), validos.end());
  r.mediana = validos[validos.size() / 2];
  r.mejor = validos.front();
  Engine::Get().Reset();
  return r;
}

}  // namespace MedicionIA
