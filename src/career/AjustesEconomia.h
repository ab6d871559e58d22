#pragma once

#include <string>

class Economia;

// The economy's settings as shipped content ("Ajustes/Economia"): the base
// owned-items strings and the player name that is granted money. The menu
// scene's builder loads them and hands them to its economy.
struct AjustesEconomia {
  std::string autoBase;      // cars owned before any purchase: car ids joined by ","
  std::string circuitoBase;  // tracks owned before any purchase: track keys
  std::string buzoBase;      // suits owned before any purchase: suit paints
  std::string cascoBase;     // helmets owned before any purchase: helmet paints
  std::string nombreVip;     // player name granted money at every start; empty: none

  static constexpr const char* kRuta = "Ajustes/Economia";

  // The shipped settings. An absent resource gives empty settings silently;
  // a malformed one gives empty settings with one log line.
  static AjustesEconomia Cargar();
  // Sets the economy's fields: the base strings the file gives (an empty or
  // absent one leaves the economy's own), and the name, which is always set
  // so that an absent or empty name switches the grant off.
  void Aplicar(Economia& economia) const;

  template <class V>
  void Fields(V& v) {
    v("autoBase", autoBase);
    v("circuitoBase", circuitoBase);
    v("buzoBase", buzoBase);
    v("cascoBase", cascoBase);
    v("nombreVip", nombreVip);
  }
};
