/*
 * Forwards to Prefs under nombre; Leer's argument stands in for defecto in that call.
 */
#include "data/ClaveInt.h"

#include "platform/Prefs.h"

int ClaveInt::Leer() const { return Prefs::GetInt(nombre, defecto); }
int ClaveInt::Leer(int otroDefecto) const { return Prefs::GetInt(nombre, otroDefecto); }
void ClaveInt::Guardar(int valor) const { Prefs::SetInt(nombre, valor); }
