#pragma once

#include <string>
#include <string_view>

// One car entry of a category: the car together with its driver.
struct Auto {
  std::string marca;   // make, shown as is; its first word names the logo picture
  std::string nombre;  // driver's name, shown for this entry everywhere
  std::string numero;  // racing number, shown after "#"; unique within a category
  std::string paint;   // livery: "Skins/" + category id + "/" + paint, glass the same + "Vidrio"
  std::string id;      // entry id, unique across every category
  std::string prefab;  // car definition name under "Json/Auto/Jugador/" and "Json/Auto/IA/"
  std::string color;   // carried in the file; nothing reads it
  int precio = 0;      // price in game money

  // "Imagenes/Marcas/" + the make's first word (text up to the first blank).
  std::string RutaLogo() const;
  // "Skins/" + categoria + "/" + paint, and the same followed by "Vidrio".
  std::string RutaPintura(std::string_view categoria) const;
  std::string RutaVidrio(std::string_view categoria) const;

  template <class V>
  void Fields(V& v) {
    v("marca", marca);
    v("nombre", nombre);
    v("numero", numero);
    v("paint", paint);
    v("id", id);
    v("prefab", prefab);
    v("color", color);
    v("precio", precio);
  }
};
