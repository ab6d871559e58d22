/*
 * Forwards to Prefs under nombre; the one-argument Leer passes its own fallback and leaves defecto
 * out.
 */
#include "data/ClaveTexto.h"

#include "platform/Prefs.h"

std::string ClaveTexto::Leer() const { return Prefs::GetString(nombre, defecto); }
std::string ClaveTexto::Leer(std::string_view otroDefecto) const { return Prefs::GetString(nombre, otroDefecto); }
void ClaveTexto::Guardar(std::string_view valor) const { Prefs::SetString(nombre, valor); }
