#pragma once

#include <string>

// Draws up a new championship from the stored choices, as the menu's
// championship panel does: the category and car, the field size option, a
// random field from the category's cars and a five-race calendar from the
// active tracks. Until the menu screens exist the headless runs use it.
class NuevoCampeonato {
 public:
  static constexpr int kCarreras = 5;  // races in a championship

  // AI entries for a stored "OpcionesCantidadAutos": 11, 14, 17, 20 for 1..4, 9 otherwise.
  static int CantidadIA(int opcion);
  // Writes the file (replacing any championship) and sets "CampeonatoEnCurso".
  // False with the warning text, and nothing written, for the legends
  // category; false with a reason when the catalogue cannot give the field
  // or the calendar, or the file cannot be written.
  static bool Crear(std::string& aviso);
};
