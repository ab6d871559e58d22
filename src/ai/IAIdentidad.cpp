/*
 * Holds one car's identity and lap values and passes lap and position reports on to the
 * classification found in Start. The fields are stored before the classification is told, because
 * it receives the car itself and not the numbers. Without a classification, a report only updates
 * the fields.
 */
#include "ai/IAIdentidad.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "race/JXResultados.h"

void IAIdentidad::Start() {
  GameObject* manager = GameObject::FindWithTag("ManagerPista");
  resultados = manager ? manager->GetComponent<JXResultados>() : nullptr;
  if (!resultados) {
    Log::Warning("Auto " + numero + " sin clasificación: no hay JXResultados en el objeto ManagerPista");
    return;
  }
  resultados->AgregarAuto(*this);
}

void IAIdentidad::CargarIdentidad(const std::string& marcaX, const std::string& nombreX, const std::string& numeroX,
                                  const std::string& idX, const std::string& prefabX) {
  marca = marcaX;
  nombre = nombreX;
  numero = numeroX;
  id = idX;
  prefab = prefabX;
  // A new identity also clears the lap values; the classification is not told of it here.
  IdentidadStart();
}

void IAIdentidad::IdentidadStart() {
  vueltas = 0;
  sectores = 0;
  mejorTiempo = kSinTiempo;
  ultimoTiempo = kSinTiempo;
  posicionCircuito = 0.0f;
  chPointsCircuito = 0;
}

void IAIdentidad::InfoVuelta(int vueltasX, float ultimoX, float mejorX, int sectoresX) {
  vueltas = vueltasX;
  sectores = sectoresX;
  mejorTiempo = mejorX;
  ultimoTiempo = ultimoX;
  if (!resultados) return;
  resultados->AgregarAutoVuelta(*this);
  resultados->AgregarAutoPos(*this);
}

void IAIdentidad::CargarPosIdentidad(float posX) {
  posicionCircuito = posX;
  if (resultados) resultados->AgregarAutoPos(*this);
}
