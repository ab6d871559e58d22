/*
 * Derives picture paths from an entry's make and livery.
 */
#include "data/Auto.h"

std::string Auto::RutaLogo() const {
  // Without a blank, find gives npos and substr keeps the whole make; "Uno Dos" gives "Uno".
  size_t blanco = marca.find(' ');
  return "Imagenes/Marcas/" + marca.substr(0, blanco);
}

std::string Auto::RutaPintura(std::string_view categoria) const {
  std::string ruta = "Skins/";
  ruta += categoria;
  ruta += "/";
  ruta += paint;
  return ruta;
}

std::string Auto::RutaVidrio(std::string_view categoria) const { return RutaPintura(categoria) + "Vidrio"; }
