#pragma once

#include <string>

#include "platform/Component.h"

class JXResultados;

// The name tag every car of the field carries, the player's car included:
// its catalogue identity and its latest lap information. It registers with
// the classification before the car's first frame and reports every change.
class IAIdentidad : public Component {
 public:
  static constexpr float kSinTiempo = 1e13f;  // "no time yet", seconds

  std::string marca;               // make of the car
  std::string nombre;              // driver name (the player's name for the player's car)
  std::string numero;              // racing number
  std::string id;                  // catalogue car id; "Jugador" for the player's car
  std::string prefab;              // definition and model name
  int vueltas = 0;                 // laps reported
  int sectores = 0;                // sector reached in the current lap: 0 at the line, 1, 2
  float mejorTiempo = kSinTiempo;  // best lap, seconds; kSinTiempo: none
  float ultimoTiempo = kSinTiempo; // last lap, seconds; kSinTiempo: none
  float posicionCircuito = 0.0f;   // fraction of the lap covered, 0..1
  int chPointsCircuito = 0;        // reset with the lap values; unused otherwise
  JXResultados* resultados = nullptr;  // the classification on the object tagged "ManagerPista"

  // Finds the classification and registers this car with it.
  void Start() override;

  void CargarIdentidad(const std::string& marcaX, const std::string& nombreX, const std::string& numeroX,
                       const std::string& idX, const std::string& prefabX);
  // New session: the lap values go back to their start, the texts stay.
  void IdentidadStart();
  // A lap or sector report: the lap list first, then the running order.
  void InfoVuelta(int vueltasX, float ultimoX, float mejorX, int sectoresX);
  // A lap-fraction report: the running order only.
  void CargarPosIdentidad(float posX);

  const std::string& GetMarca() const { return marca; }
  const std::string& GetNombre() const { return nombre; }
  const std::string& GetNumero() const { return numero; }
  const std::string& GetID() const { return id; }
  const std::string& GetPrefab() const { return prefab; }
  int GetVueltas() const { return vueltas; }
  int GetSectores() const { return sectores; }
  float GetMejorT() const { return mejorTiempo; }
  float GetUltimoT() const { return ultimoTiempo; }
  float GetPosicionC() const { return posicionCircuito; }
};
