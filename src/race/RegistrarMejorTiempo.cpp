/*
 * Turns a one-shot flag into a file write: Update names the file after the active scene and puts
 * the same key in the record.
 */
#include "race/RegistrarMejorTiempo.h"

#include "data/MejorTiempo.h"
#include "platform/Files.h"
#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

std::string RegistrarMejorTiempo::Ruta(const std::string& circuitoKey) {
  return Files::applicationDataPath() + "/Guardados/Tiempos/" + circuitoKey + ".txt";
}

void RegistrarMejorTiempo::Update() {
  if (!cargar) return;
  // Cleared before the write, so a failed save is logged once and not retried each frame.
  cargar = false;
  circuitoActual = SceneManager::GetActiveSceneName();
  const std::string ruta = Ruta(circuitoActual);
  Files::CreateDirectories(Files::applicationDataPath() + "/Guardados/Tiempos");
  if (!Files::WriteAll(ruta, Json::ToText(MejorTiempo(mejorTiempo, circuitoActual))))
    Log::Error("No se pudo guardar el tiempo de referencia: " + ruta);
}
