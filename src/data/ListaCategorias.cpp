/*
 * Loads the categories at start; the result is dropped because CargaJson already logs failures.
 */
#include "data/ListaCategorias.h"

void ListaCategorias::Start() { BDCategorias::Cargar(listaDeCategorias); }
