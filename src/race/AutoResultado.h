#pragma once

#include <string>

// One car's standing at the moment of a report, copied from its identity: a
// row of the live classification and of the result lists handed to the
// results screens and back to the track manager for the next grid.
struct AutoResultado {
  std::string marca;             // make
  std::string nombre;            // driver's name (the player's name for the player's car)
  std::string numero;            // racing number
  std::string id;                // car entry id; "Jugador" for the player's car
  std::string prefab;            // car definition name
  int vueltas = 0;               // laps as reported
  int sectores = 0;              // sector as reported: 0 at the line, 1 or 2 at a sector line
  float mejorTiempo = 0.0f;      // best lap, seconds (1e13 or 1e12: none)
  float ultimoTiempo = 0.0f;     // last lap, seconds
  float posicionCircuito = 0.0f; // fraction of the lap covered, 0..1
  float ultimoUpdate = 0.0f;     // frame number in which the row entered a list; 0 otherwise

  AutoResultado() = default;
  AutoResultado(std::string marcaX, std::string nombreX, std::string numeroX, std::string idX, std::string prefabX,
                int vueltasX, int sectoresX, float mejorX, float ultimoX, float posicionX)
      : marca(std::move(marcaX)),
        nombre(std::move(nombreX)),
        numero(std::move(numeroX)),
        id(std::move(idX)),
        prefab(std::move(prefabX)),
        vueltas(vueltasX),
        sectores(sectoresX),
        mejorTiempo(mejorX),
        ultimoTiempo(ultimoX),
        posicionCircuito(posicionX) {}

  // The same car to the classification: same racing number and same entry id.
  // The number alone would merge the player's car with an AI entry of the
  // same car, which a championship field may hold.
  bool MismoAuto(const AutoResultado& otro) const { return numero == otro.numero && id == otro.id; }
};
