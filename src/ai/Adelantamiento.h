#pragma once

// The side on which an AI car is told to overtake.
enum class Adelantamiento {
  Izquierda = 0,   // by the left
  Derecha = 1,     // by the right
  NoAdelantar = 2, // no overtaking
};
