/*
 * Keeps the overtaking side last given to the car; waking resets it to NoAdelantar.
 */
#include "ai/VORIAAdelantamiento.h"

void VORIAAdelantamiento::Awake() { adelantamiento = Adelantamiento::NoAdelantar; }

void VORIAAdelantamiento::CambiarAdelantamiento(Adelantamiento adelantamientoX) { adelantamiento = adelantamientoX; }
