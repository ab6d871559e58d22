#pragma once

#include <string>
#include <string_view>

// The two process-wide values a menu hands to the loading scene: the scene
// to load next and the track name to show while it loads. They survive the
// scene change and are empty until a menu sets them.
class CargaNiveles {
 public:
  static std::string escena;          // name of the scene to load next
  static std::string nombreCircuito;  // track name shown while loading

  static void SetearEscena(std::string_view escenaX) { escena.assign(escenaX); }
  static void SetearCircuito(std::string_view nombreX) { nombreCircuito.assign(nombreX); }
};
