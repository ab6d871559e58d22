#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "data/BDAutos.h"
#include "data/BDCategorias.h"

// Calls `visitar` for every car entry of every category of the shipped
// catalogue; returns how many there were.
inline int ParaCadaAuto(const std::function<void(const Categoria&, const Auto&)>& visitar) {
  BDCategorias categorias;
  EXPECT_TRUE(BDCategorias::Cargar(categorias));
  int autos = 0;
  for (const Categoria& c : categorias.categorias) {
    BDAutos lista;
    EXPECT_TRUE(BDAutos::Cargar(c.json, lista)) << c.json;
    for (const Auto& a : lista.autos) {
      visitar(c, a);
      ++autos;
    }
  }
  return autos;
}
