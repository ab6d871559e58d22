/*
 * Loads the shipped economy settings and copies them onto an Economia. Inicio and InicioRopa read
 * those fields as defaults, so Aplicar has to run before them.
 */
#include "career/AjustesEconomia.h"

#include "career/Economia.h"
#include "data/CargaJson.h"
#include "platform/Resources.h"

AjustesEconomia AjustesEconomia::Cargar() {
  AjustesEconomia ajustes;
  // Testing first keeps an absent resource away from the loader, which logs its failures.
  if (!Resources::TextExists(kRuta)) return ajustes;
  CargaJson::Cargar(kRuta, ajustes);  // on failure: one log line and empty settings
  return ajustes;
}

void AjustesEconomia::Aplicar(Economia& economia) const {
  if (!autoBase.empty()) economia.autoBase = autoBase;
  if (!circuitoBase.empty()) economia.circuitoBase = circuitoBase;
  if (!buzoBase.empty()) economia.buzoBase = buzoBase;
  if (!cascoBase.empty()) economia.cascoBase = cascoBase;
  economia.nombreVip = nombreVip;
}
