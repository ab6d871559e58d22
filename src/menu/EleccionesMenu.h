#pragma once

#include <optional>
#include <string>

// The menu choices a player asks for (on the start screen or the command
// line), checked against the catalogue and worked out into the values the
// menus store. Resolving reads the catalogue and the stored choices but
// writes nothing, so a start that is refused leaves the preference store
// exactly as it was.
class EleccionesMenu {
 public:
  // What was asked for; an absent or empty choice keeps the stored one.
  struct Pedido {
    std::optional<int> sesion;        // game mode "Sesion"
    std::optional<int> modoLeyendas;  // legends flag: 1 legends, 0 other modes
    std::string categoria;            // category id
    std::string autoJugador;          // car id (without a category: of the stored one)
    std::string pista;                // track key
    std::optional<int> vueltas;       // laps of the final
    std::optional<int> cantidadAutos;  // field size option 0..4
    std::optional<int> tipoCarrera;   // 1 full weekend, 0 final only
    std::optional<int> clima;         // 0 sunny, 1 cloudy
    std::optional<int> dificultad;    // AI difficulty in percent
  };

  std::optional<int> sesion;                 // "Sesion"
  std::optional<int> modoLeyendas;           // "ModoLeyendas"
  std::optional<std::string> idCategoria;    // "IDCategoria"
  std::optional<int> idAuto;                 // "IDAuto": the car's index in its category's list
  std::optional<std::string> idAutoPlayer;   // "IDAutoPlayer"
  std::optional<int> idCircuito;             // "IDCircuito": index in the active-track list
  std::optional<std::string> idCircuitoKey;  // "IDCircuitoKey"
  std::optional<std::string> idCircuitoChamp;  // "IDCircuitoChamp" (championship runs)
  std::optional<int> vueltas;                // "OpcionesVueltas"
  std::optional<int> cantidadAutos;          // "OpcionesCantidadAutos"
  std::optional<int> tipoCarrera;            // "OpcionesTipoCarrera"
  std::optional<int> clima;                  // "OpcionesClima"
  std::optional<int> dificultad;             // "OpcionesDificultadIA"

  // False, with the message to print, when a choice names no category, car
  // or track of the catalogue, or when no owned car of the chosen category
  // exists (a category without a car takes the first one the player owns).
  static bool Resolver(const Pedido& cl, EleccionesMenu& out, std::string& error);
  // The main menu's start checks on these choices (else the stored ones):
  // legends mode only with the legends category, the legends category only
  // in legends mode, and never in a championship. False with the menu's own
  // warning text when the start would be refused.
  bool ComprobarInicio(std::string& aviso) const;
  static constexpr const char* kCategoriaLeyendas = "LeyendasQX";
  // Whether the id is one of the ids joined by "," in an owned-items text.
  static bool EnLista(const std::string& lista, const std::string& id);
  // Stores every resolved value, as the menus store them.
  void Guardar() const;
  // The category and legends flag a start would use: these choices, else the stored ones.
  std::string CategoriaEfectiva() const;
  int ModoLeyendasEfectivo() const;
  int SesionEfectiva() const;
};
