#!/usr/bin/env bash
# Rewrites the screenshots of this folder from a build in build/: each one a
# windowed run on a virtual display, the bot driving, scripted presses where
# a player would press (the camera button, Escape), the last frame saved.
set -euo pipefail
cd "$(dirname "$0")/../.."
juego=build/largada
aqui=docs/capturas
correr() {  # correr ARCHIVO FLAGS...
  local archivo=$1
  shift
  local datos
  datos=$(mktemp -d)
  # The player's name, as the menu's name entry stores it, and the middle
  # graphics quality (4x multisampling) chosen in the options.
  sqlite3 "$datos/preferencias.db" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
     INSERT INTO prefs VALUES('NombreJugador', 2, 'Ramiro Quintana');
     INSERT INTO prefs VALUES('OpcionesCalidadGrafica', 0, 1);"
  SDL_VIDEODRIVER=offscreen "$juego" --datos "$datos" --pista Toay --autos 4 --bot "$@" --captura "$aqui/$archivo" 2>/dev/null
  rm -rf "$datos"
}
# The start of a final: the four red lights lit, from the chase camera.
correr largada-toay.png --modo carrera --tipo-carrera final --cuadros 440
# The cockpit camera (the HUD's camera button) through the first corner of a practice lap.
correr cockpit-curva.png --modo practica --teclas 600:clic@1210x340 --cuadros 1300
# The heat's results screen (the bot goes on from qualifying by itself).
correr resultados-serie.png --modo carrera --tipo-carrera completa --vueltas 2 --cuadros 16000
# The pause menu (Escape) a little after the start.
correr pausa.png --modo carrera --tipo-carrera final --teclas 1000:esc --cuadros 1060
# The start screen the game opens with, race mode chosen.
datos=$(mktemp -d)
sqlite3 "$datos/preferencias.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
   INSERT INTO prefs VALUES('NombreJugador', 2, 'Ramiro Quintana');
   INSERT INTO prefs VALUES('Sesion', 0, 1);"
SDL_VIDEODRIVER=offscreen "$juego" --datos "$datos" --cuadros 30 --captura "$aqui/menu.png"
rm -rf "$datos"
