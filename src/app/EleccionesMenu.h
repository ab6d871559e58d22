#pragma once

#include <optional>
#include <string>

class CommandLine;

// The menu choices a command line asks for, checked against the catalogue
// and worked out into the values the menus would store. Resolving reads the
// catalogue and the stored choices but writes nothing, so a run that is
// refused leaves the preference store exactly as it was.
class EleccionesMenu {
 public:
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
  // exists (--categoria without --auto takes the first one the player owns).
  static bool Resolver(const CommandLine& cl, EleccionesMenu& out, std::string& error);
  // The main menu's start checks on these choices (else the stored ones):
  // legends mode only with the legends category, the legends category only
  // in legends mode, and never in a championship. False with the menu's own
  // warning text when the start would be refused.
  bool ComprobarInicio(std::string& aviso) const;
  static constexpr const char* kCategoriaLeyendas = "LeyendasQX";
  // Stores every resolved value, as the menus store them.
  void Guardar() const;
  // The category and legends flag a start would use: these choices, else the stored ones.
  std::string CategoriaEfectiva() const;
  int ModoLeyendasEfectivo() const;
  int SesionEfectiva() const;
};
