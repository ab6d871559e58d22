#pragma once

// The kind of session being run at a track. Distinct from the stored game mode
// (Claves::Sesion), which numbers practice, race, time attack and championship.
enum class TipoSesion : int {
  Practica = 0,       // open practice: no lap target, no start lights
  Clasificacion = 1,  // qualifying: one flying lap by the player
  Serie = 2,          // the heat
  Final = 3,          // the final
  Contrarreloj = 4,   // time attack; no sequence enters it (time attack runs as Practica)
};

// The sessions raced from the grid behind the start lights: the heat and the final.
constexpr bool EnGrilla(TipoSesion s) { return s == TipoSesion::Serie || s == TipoSesion::Final; }
