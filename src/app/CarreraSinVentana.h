#pragma once

class CommandLine;

// The headless run of a whole visit to a track: works out the track as the
// menu would (the chosen one, or the championship's next race), draws up a
// championship first when asked, runs the visit with the bot driver and
// prints one JSON summary on stdout. Returns the exit code: 0 done, 2 a
// choice the game refuses (with the message on stderr), 1 a visit that
// could not finish.
class CarreraSinVentana {
 public:
  static constexpr int kVueltasPractica = 4;  // laps the bot runs in practice modes unless told otherwise

  static int Correr(const CommandLine& cl);
};
