/*
 * Fills both gear lists from a single resource through CargaJson, passing on its result.
 */
#include "data/BDPilotos.h"

#include "data/CargaJson.h"

bool BDPilotos::Cargar(BDPilotos& destino) { return CargaJson::Cargar(kRuta, destino); }
