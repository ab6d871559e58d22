/*
 * Defines the storage behind the two static strings that Carga::Start reads.
 */
#include "menu/CargaNiveles.h"

std::string CargaNiveles::escena;
std::string CargaNiveles::nombreCircuito;
