/*
 * Turns a track key into a resource path and loads that track's records through CargaJson.
 */
#include "data/BDResultado.h"

#include "data/CargaJson.h"

std::string BDResultado::Ruta(std::string_view circuitoKey) {
  return "Json/Resultados reales/" + std::string(circuitoKey);
}

bool BDResultado::Cargar(std::string_view circuitoKey, BDResultado& destino) {
  return CargaJson::Cargar(Ruta(circuitoKey), destino);
}
