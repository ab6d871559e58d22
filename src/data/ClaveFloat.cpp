/*
 * Forwards to Prefs under nombre; an argument to Leer replaces defecto for that call alone.
 */
#include "data/ClaveFloat.h"

#include "platform/Prefs.h"

float ClaveFloat::Leer() const { return Prefs::GetFloat(nombre, defecto); }
float ClaveFloat::Leer(float otroDefecto) const { return Prefs::GetFloat(nombre, otroDefecto); }
void ClaveFloat::Guardar(float valor) const { Prefs::SetFloat(nombre, valor); }
