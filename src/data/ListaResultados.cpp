/*
 * Loads the configured track at start through ArmarLista, which also serves later reloads.
 */
#include "data/ListaResultados.h"

void ListaResultados::Start() { ArmarLista(circuito); }

bool ListaResultados::ArmarLista(std::string_view key) { return BDResultado::Cargar(key, resultados); }
