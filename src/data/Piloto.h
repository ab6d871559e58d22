#pragma once

#include <string>

// One helmet or one suit.
struct Piloto {
  std::string nombre;  // display name
  std::string paint;   // texture name under "Skins/Cascos/" or "Skins/Buzos/"; id in the owned-gear strings
  int precio = 0;      // price in game money

  template <class V>
  void Fields(V& v) {
    v("nombre", nombre);
    v("paint", paint);
    v("precio", precio);
  }
};
