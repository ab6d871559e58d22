/*
 * Fills a surface row from its arguments; valido is not among them, so the row starts as off
 * track.
 */
#include "vehicle/JXSuperficie.h"

#include <utility>

JXSuperficie::JXSuperficie(std::string nombreX, float gripX, float resistenciaX, float saltosX, bool particulasX,
                           Color colorX)
    : nombre(std::move(nombreX)),
      grip(gripX),
      resistencia(resistenciaX),
      saltos(saltosX),
      particulas(particulasX),
      colorParticulas(colorX) {}
